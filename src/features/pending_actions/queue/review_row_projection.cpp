/*
 * Works out what a pending action's card shows: an icon glyph, a title and a line of text, chosen
 * by action type. projectActionType() goes through the types in turn and returns at the first
 * match, with the broadcast card as the last resort. The small helpers above it format money,
 * budgets, quotes and lists of parts, and leave out or replace what the record lacks. Nothing here
 * keeps state between calls apart from constant tables.
 */
#include "features/pending_actions/queue/review_row_projection.h"

#include "models/pending_action.h"

#include <QRegularExpression>

namespace pending_review {

namespace {

using pending_action::optText;
using pending_action::text;

QString glyph(char16_t code) { return QString(QChar(code)); }

// The first of the keys that is present (not null), as text; "" when none is.
QString firstOf(const Json& map, std::initializer_list<std::string_view> keys)
{
    // The order of the keys is the order of preference.
    for (std::string_view key : keys) {
        if (std::optional<QString> value = optText(map, key)) return *value;
    }
    return {};
}

QString joinPresent(const QStringList& parts, const QString& separator)
{
    // Empty parts go before joining, so a missing head leaves no stray separator: "" and "Draft"
    // give just "Draft".
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) kept << part;
    }
    return kept.join(separator);
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString cutTo80(const QString& s)
{
    constexpr int kMax = 80;
    // A text of 80 stays whole; one of 81 becomes its first 80 and an ellipsis. The size counts
    // UTF-16 units, as QString does.
    return s.size() > kMax ? s.left(kMax) + QChar(0x2026) : s;
}

QString amount(const QString& currency, const QString& value)
{
    // The value stays as the text it came as: "12" gives "$12" in USD and "EUR 12" in euros.
    return currency == QLatin1String("USD") ? QLatin1Char('$') + value : currency + QLatin1Char(' ') + value;
}

QString adSpendLine(const Json& payload, const Json& record)
{
    const std::optional<QString> current = optText(payload, "currentDailyBudget");
    const std::optional<QString> proposed = optText(payload, "proposedDailyBudget");
    // A change needs both ends to be shown; with either budget missing, the record's own reason
    // takes the line.
    if (!current || !proposed) return text(record, "reason");
    QString currency = text(payload, "currency").toUpper();
    if (currency.isEmpty()) currency = QStringLiteral("USD");
    const QString label = adPlatformLabel(text(payload, "platform"), QStringLiteral("Ad spend change"));
    const QString dot = QStringLiteral(" · ");
    // META, account "Shop", EUR, 20 to 35 gives "Meta Ads · Shop · EUR 20 → EUR 35/day".
    return label + dot + text(payload, "adAccountName") + dot + amount(currency, *current) + QStringLiteral(" → ")
        + amount(currency, *proposed) + QStringLiteral("/day");
}

// Describes the two known kinds of shift. Any other kind gives an empty text, which the caller's
// joinPresent() leaves out.
QString budgetShiftDetail(const Json& payload)
{
    const QString kind = text(payload, "kind");
    if (kind == QLatin1String("within-campaign")) {
        // Stays 0 unless withinCampaign is a map that holds a shifts array. One shift reads "1 ad
        // set reallocated", none or several "0 ad sets" or "3 ad sets".
        qsizetype n = 0;
        if (const Json* within = json::findExact(payload, "withinCampaign"); within && within->is_object()) {
            if (const Json* shifts = json::findExact(*within, "shifts"); shifts && shifts->is_array()) n = shifts->size();
        }
        return QString::number(n) + QStringLiteral(" ad set") + (n == 1 ? QString() : QStringLiteral("s"))
            + QStringLiteral(" reallocated");
    }
    if (kind == QLatin1String("cross-campaign")) {
        const Json* cross = json::findExact(payload, "crossCampaign");
        // Each lookup is made only on a map, and both ends must be maps before they are read;
        // otherwise a general phrase stands in.
        const Json* from = cross && cross->is_object() ? json::findExact(*cross, "from") : nullptr;
        const Json* to = cross && cross->is_object() ? json::findExact(*cross, "to") : nullptr;
        if (!from || !to || !from->is_object() || !to->is_object()) return QStringLiteral("Cross-campaign shift");
        // From 50 to 30 and from 20 to 40 reads "Pull $50 → $30, send to $20 → $40".
        return QStringLiteral("Pull $") + text(*from, "currentDailyBudget") + QStringLiteral(" → $")
            + text(*from, "proposedDailyBudget") + QStringLiteral(", send to $") + text(*to, "currentDailyBudget")
            + QStringLiteral(" → $") + text(*to, "proposedDailyBudget");
    }
    return {};
}

QString memoryLine(const Json& payload)
{
    const Json* captures = json::findExact(payload, "captures");
    if (!captures || !captures->is_array() || captures->empty()) return {};
    QString line;
    if (const Json& first = captures->front(); first.is_object()) line = firstOf(first, {"content", "title"});
    // Only the first capture is quoted and the rest are counted: three captures end in " (+2
    // more)".
    if (captures->size() > 1) line += QStringLiteral(" (+") + QString::number(captures->size() - 1) + QStringLiteral(" more)");
    return line;
}

} // namespace

// Returns a reference, never a copy: it holds only while the record lives and its payload stays
// unchanged. The empty map is static so that the fallback outlives the call, and callers can look
// up keys without a null check.
const Json& payloadView(const Json& record)
{
    static const Json empty = Json::object();
    const Json* value = json::findExact(record, "payload");
    return value && value->is_object() ? *value : empty;
}

QString adPlatformLabel(const QString& platform, const QString& fallback)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("META"), QStringLiteral("Meta Ads")},         {QStringLiteral("GOOGLE"), QStringLiteral("Google Ads")},
        {QStringLiteral("LINKEDIN"), QStringLiteral("LinkedIn Ads")}, {QStringLiteral("SNAPCHAT"), QStringLiteral("Snapchat Ads")},
        {QStringLiteral("TIKTOK"), QStringLiteral("TikTok Ads")},
    };
    // The match is exact, case included. An unlisted or empty platform gets the caller's fallback,
    // such as "Budget shift".
    return labels.value(platform, fallback);
}

QString humanizeSlug(const QString& slug)
{
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    QStringList words;
    for (const QString& piece : slug.split(separators, Qt::SkipEmptyParts)) {
        // Runs of separators count as one: "my_new--STORE" becomes "My New Store". A slug of
        // separators only gives an empty text.
        words << piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

// The type is compared exactly, so it must arrive upper-cased. The payload is a view into the
// record, and the results are copied into strings, so the projection doesn't depend on the record
// afterwards.
RowProjection projectActionType(const QString& type, const Json& record)
{
    const Json& payload = payloadView(record);
    const QString nl = QStringLiteral("\n");
    const QString dot = QStringLiteral(" · ");
    auto is = [&type](const char* name) { return type == QLatin1String(name); };

    if (is("DM_REPLY")) {
        const QString contact = text(payload, "contactDisplay");
        const QString preview = text(payload, "inboundPreview");
        QString head;
        // Contact "Support" with preview "Hi" gives Support: "Hi"; either one alone stands without
        // the colon. The draft follows on its own line.
        if (!contact.isEmpty() && !preview.isEmpty()) head = contact + QStringLiteral(": ") + quoted(preview);
        else if (!contact.isEmpty()) head = contact;
        else if (!preview.isEmpty()) head = quoted(preview);
        return {glyph(0xE152), QStringLiteral("Direct message"), joinPresent({head, text(payload, "draftText")}, nl)};
    }
    if (is("REVIEW_REPLY")) {
        // The drafted answer is preferred; the review's own text shows only when no draft key is
        // present.
        return {glyph(0xE176), QStringLiteral("Reply to a review"),
                firstOf(payload, {"draftReplyText", "replyText", "reviewBody", "body"})};
    }
    if (is("EMAIL_REPLY")) return {glyph(0xE10F), QStringLiteral("Email reply"), firstOf(payload, {"draftReplyText", "draftText"})};
    if (is("SEQUENCE_STEP")) {
        const QString contact = text(payload, "contactDisplay");
        const QString subject = text(payload, "subject");
        QString head = subject;
        // The subject is quoted only after a contact; alone it stands plain.
        if (!contact.isEmpty()) head = subject.isEmpty() ? contact : contact + QStringLiteral(": ") + quoted(subject);
        return {glyph(0xE10F), QStringLiteral("Outbound email"), joinPresent({head, text(payload, "draftBody")}, nl)};
    }
    if (is("AD_SPEND_CHANGE")) return {glyph(0xE180), QStringLiteral("Ad spend change"), adSpendLine(payload, record)};
    if (is("BUDGET_SHIFT")) {
        const QString label = adPlatformLabel(text(payload, "platform"), QStringLiteral("Budget shift"));
        return {glyph(0xE180), QStringLiteral("Budget shift"),
                joinPresent({label, text(payload, "adAccountName"), budgetShiftDetail(payload)}, dot)};
    }
    if (is("GENERIC")) return {glyph(0xE07C), QStringLiteral("Action requested"), text(record, "reason")};
    if (is("DECISION_SETUP") || is("MANDATE_SETUP")) {
        return {glyph(0xE0BA), QStringLiteral("Set up a watching rule"), firstOf(payload, {"name", "condition", "description"})};
    }
    if (is("DECISION_DRAFT")) {
        // prepareRecord() makes the same test for optionsPhase, which withholds "Approve". The two
        // must agree, or the title would ask for a direction while the row offers approval.
        const bool options = text(payload, "phase") == QLatin1String("options");
        return {glyph(0xE0BE), options ? QStringLiteral("Needs your direction") : QStringLiteral("Draft ready for your review"),
                cutTo80(options ? firstOf(payload, {"situation", "actionProse"}) : text(payload, "draftBody"))};
    }
    if (is("VENDOR_RECONNECT")) {
        // An empty name turns the title into "Reconnect this account".
        const QString name = humanizeSlug(text(payload, "providerSlug"));
        return {glyph(0xE37F), QStringLiteral("Reconnect ") + (name.isEmpty() ? QStringLiteral("this account") : name),
                QStringLiteral("I'm watching this account but can't reach it right now. Tap to reconnect from settings.")};
    }
    if (is("SUBJECT_SETUP")) {
        QString line = firstOf(payload, {"proposedName", "name"});
        if (const QString category = text(payload, "category"); !category.isEmpty()) line += dot + category;
        return {glyph(0xE19F), QStringLiteral("Track a new person or topic"), line};
    }
    if (is("PLAYBOOK_ATTACH")) return {glyph(0xE0CC), QStringLiteral("Attach a playbook"), firstOf(payload, {"title", "tag"})};

    // The six calendar types share a glyph and differ in title and in where their line comes from,
    // so a table holds them.
    struct Calendar {
        const char* type;
        const char* title;
        bool reasonFirst;
    };
    static const Calendar calendars[] = {
        {"CALENDAR_RSVP", "Calendar invite reply", true},     {"CALENDAR_PROPOSE_NEW_TIME", "Propose a new time", true},
        {"CALENDAR_CONFLICT", "Calendar conflict", true},     {"CALENDAR_CREATE", "New calendar event", false},
        {"CALENDAR_UPDATE", "Update a calendar event", false}, {"CALENDAR_DELETE", "Remove a calendar event", false},
    };
    for (const Calendar& c : calendars) {
        if (!is(c.type)) continue;
        QString line;
        if (c.reasonFirst) {
            const std::optional<QString> reason = optText(record, "reason");
            // The reason is read from the record, the title from its payload. The title steps in
            // only when the reason is absent.
            line = reason ? *reason : text(payload, "title");
        } else {
            line = text(payload, "title");
        }
        return {glyph(0xE063), QString::fromLatin1(c.title), line};
    }

    if (is("MEMORY_CAPTURE")) return {glyph(0xE0CC), QStringLiteral("Worth remembering?"), memoryLine(payload)};
    if (is("AD_HOC_TASK")) {
        // The default title is for a missing title only; the body may be empty.
        return {glyph(0xE07C), optText(payload, "title").value_or(QStringLiteral("A task for you")), text(payload, "body")};
    }
    if (is("AGENT_INTERRUPT")) {
        return {glyph(0xE12E), QStringLiteral("Approval needed"),
                optText(payload, "summary").value_or(QStringLiteral("Trevik paused an automatic action for your approval"))};
    }
    // Reached by BROADCAST_POST and by any type not matched above, which therefore also shows as a
    // broadcast. The text comes from the record's content, not its payload, and stays empty when
    // content isn't a map.
    QString line;
    if (const Json* content = json::findExact(record, "content"); content && content->is_object()) {
        line = firstOf(*content, {"text", "caption"});
    }
    return {glyph(0xE152), QStringLiteral("Broadcast post"), line};
}

} // namespace pending_review
