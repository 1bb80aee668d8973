/*
 * Turns a contact's stored fields into the texts, colours and icons to display, without keeping
 * any state between calls. A special day passes through two steps: daysUntilNextOccurrence() gives
 * a number of days, and countdown() turns that number into a badge or nothing. Entries held as
 * JSON are read through entryText(), which swaps a missing or non-text value for a fallback, so
 * infoRows() and addressLine() need no type checks of their own.
 */
#include "features/contacts/contact_detail_rules.h"

#include "utils/json.h"

namespace contact_detail {

QString initials(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    // Skipping empty parts keeps double spaces from counting as words: "ann  marie lee" gives
    // three parts and "AL".
    const QStringList parts = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    if (parts.size() == 1) return parts.first().left(1).toUpper();
    return (parts.first().left(1) + parts.last().left(1)).toUpper();
}

namespace {
QDate occurrenceIn(int year, const QDate& day)
{
    // QDate(2023, 2, 29) would be invalid, and daysTo() answers 0 for an invalid date, which
    // countdown() would show as "Today!".
    if (day.month() == 2 && day.day() == 29 && !QDate::isLeapYear(year)) return QDate(year, 3, 1);
    return QDate(year, day.month(), day.day());
}
} // namespace

int daysUntilNextOccurrence(const QDate& day, const QDate& today)
{
    // Only month and day count, the stored year is ignored. A day equal to today stays in this
    // year and gives 0. The leap rule is applied afresh for the second year: for 29 February seen
    // on 2 March 2023, this year's date is 1 March, already past, so the next is 29 February 2024,
    // 364 days away.
    QDate next = occurrenceIn(today.year(), day);
    if (next < today) next = occurrenceIn(today.year() + 1, day);
    return static_cast<int>(today.daysTo(next));
}

std::optional<Countdown> countdown(int days)
{
    // Both ends are included: 0 and 30 give a badge, -1 and 31 give none. Within that range 7 is
    // still soon and 8 is not.
    if (days < 0 || days > 30) return std::nullopt;
    Countdown c;
    c.text = days == 0 ? QStringLiteral("Today!") : days == 1 ? QStringLiteral("Tomorrow") : QStringLiteral("In %1 days").arg(days);
    c.soon = days <= 7;
    return c;
}

QString socialGlyphKey(const QString& label)
{
    const QString l = label.toLower();
    // The first key found anywhere in the lower-cased label wins, so "My GitHub page" gives
    // "github".
    for (const char* key : {"twitter", "linkedin", "facebook", "instagram", "github", "youtube", "tiktok", "reddit", "snapchat", "telegram",
                            "whatsapp"}) {
        if (l.contains(QLatin1String(key))) return QString::fromLatin1(key);
    }
    // A lone letter is too common to search for like the names above, so it must be the whole
    // label, its last word or part of "x.com": "My X" matches, "Xing" does not.
    if (l == QLatin1String("x") || l.endsWith(QLatin1String(" x")) || l.contains(QLatin1String("x.com"))) return QStringLiteral("x");
    return {};
}

std::optional<QColor> socialColor(const QString& label)
{
    const QString l = label.toLower();
    if (l.contains(QLatin1String("twitter"))) return QColor(0xFF1DA1F2u);
    if (l.contains(QLatin1Char('x'))) return QColor(0xFF1DA1F2u);
    if (l.contains(QLatin1String("linkedin"))) return QColor(0xFF0A66C2u);
    if (l.contains(QLatin1String("facebook"))) return QColor(0xFF1877F2u);
    if (l.contains(QLatin1String("instagram"))) return QColor(0xFFE4405Fu);
    if (l.contains(QLatin1String("github"))) return QColor(0xFF333333u);
    if (l.contains(QLatin1String("youtube"))) return QColor(0xFFFF0000u);
    return std::nullopt;
}

QString entryText(const Json& entry, const char* key, const QString& fallback)
{
    if (!entry.is_object()) return fallback;
    const auto it = entry.find(key);
    // The fallback covers a missing key or a value that is no string; a stored empty string is
    // returned as it is.
    if (it == entry.end() || !it->is_string()) return fallback;
    return json::toQt(it->get<std::string>());
}

QList<InfoRow> infoRows(const Contact& contact)
{
    QList<InfoRow> rows;
    const QColor blue(0xFF0078D4u);
    const QColor green(0xFF0F7B0Fu);
    if (contact.email && !contact.email->isEmpty()) rows.append({QStringLiteral("mail"), QStringLiteral("Email"), *contact.email, blue});
    if (contact.phone && !contact.phone->isEmpty()) rows.append({QStringLiteral("phone"), QStringLiteral("Phone"), *contact.phone, green});
    // fullWhatsapp() decides by itself whether there is a number, so this row has no test for
    // empty text here.
    if (const std::optional<QString> whatsapp = contact.fullWhatsapp())
        rows.append({QStringLiteral("messageCircle"), QStringLiteral("WhatsApp"), *whatsapp, QColor(0xFF25D366u)});
    if (contact.organization && !contact.organization->isEmpty())
        rows.append({QStringLiteral("building"), QStringLiteral("Organization"), *contact.organization, QColor(0xFF3D4A94u)});
    if (contact.title && !contact.title->isEmpty())
        rows.append({QStringLiteral("briefcase"), QStringLiteral("Title"), *contact.title, QColor(0xFF8B7BB8u)});
    // Additional phones and emails follow all the main fields instead of joining their own kind,
    // and keep the colour of that kind.
    for (const Json& phone : contact.additionalPhones())
        rows.append({QStringLiteral("phone"), entryText(phone, "label", QStringLiteral("Phone")), entryText(phone, "number"), green});
    for (const Json& email : contact.additionalEmails())
        rows.append({QStringLiteral("mail"), entryText(email, "label", QStringLiteral("Email")), entryText(email, "address"), blue});
    return rows;
}

QString addressLine(const Json& address)
{
    QStringList parts;
    for (const char* key : {"street", "city", "state", "postalCode", "country"}) {
        const QString part = entryText(address, key);
        // Dropping empty parts avoids stray separators: a city "Oslo" and a country "Norway" alone
        // give "Oslo, Norway".
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QColor specialDayColor(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QColor(0xFFD97548u);
    case SpecialDayType::WORK_ANNIVERSARY: return QColor(0xFF0078D4u);
    case SpecialDayType::WEDDING_ANNIVERSARY: return QColor(0xFFE91E63u);
    // OTHER leaves the switch for the shared return below, which also serves a value outside the
    // enum. With no default label, a compiler can warn when a new kind is not handled.
    case SpecialDayType::OTHER: break;
    }
    return QColor(0xFF8B7BB8u);
}

QString specialDayIcon(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("partyPopper");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("briefcase");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("heartHandshake");
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("calendar");
}

Json snapshotEnvelope(const Contact& contact)
{
    Json out = Json::object();
    out["id"] = json::toStd(contact.id);
    out["name"] = json::toStd(contact.name);
    out["type"] = json::toStd(contact_enum::contactTypeName(contact.type));
    // Pointers to the optionals let one loop treat the three fields alike without copying them.
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"email", &contact.email}, {"phone", &contact.phone}, {"organization", &contact.organization}};
    for (const auto& [key, value] : texts) {
        // Trimming serves the test only: text of mere spaces leaves the key out, while other text
        // goes out with its spaces as stored.
        if (*value && !(*value)->trimmed().isEmpty()) out[key] = json::toStd(**value);
    }
    if (!contact.tags.isEmpty()) out["tags"] = json::fromStringList(contact.tags);
    return out;
}

QString removeQuestion(const std::optional<QString>& contactName, const QString& listName)
{
    // Joined piece by piece rather than with arg(), so a "%1" inside a name stays plain text.
    return QStringLiteral("Remove ") + contactName.value_or(QStringLiteral("this contact")) + QStringLiteral(" from \"") + listName
        + QStringLiteral("\"?");
}

} // namespace contact_detail
