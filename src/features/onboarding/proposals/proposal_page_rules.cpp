/*
 * Turns the walker's substep config into typed data for the proposal pages, and the user's choices
 * back into the JSON each page commits. Each page has its own namespace: a reader (fromConfig or
 * proposalsOf) fills the records, small functions derive the words and marks shown from them, and
 * commitBody builds the answer. The functions keep no state, so the caller holds the ticks, rows
 * and added dates and passes them in. The strict readers throw on a value of the wrong kind, so a
 * caller gets a whole result or none.
 */
#include "features/onboarding/proposals/proposal_page_rules.h"

#include "theme/ui/kit_enums.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QLocale>

#include <algorithm>

namespace ex = json::exact;

namespace competitors_page {

Config Config::fromConfig(const Json& config)
{
    Config c;
    c.title = ex::text(config, "title", c.title);
    c.proposals = ex::recordList<CompetitorProposalEntry>(config, "competitorProposals", &CompetitorProposalEntry::fromJson);
    return c;
}

Json commitBody(const QStringList& ticked, const QList<CompetitorProposalEntry>& proposals)
{
    // The ticked ids go out as given, without a check against the proposals. With proposals a, b,
    // c and ticks c, a, the answer confirms [c, a] and deselects [b].
    QStringList deselected;
    for (const CompetitorProposalEntry& p : proposals)
        if (!ticked.contains(p.id)) deselected << p.id;
    Json body = Json::object();
    body["confirmed"] = json::fromStringList(ticked);
    body["deselected"] = json::fromStringList(deselected);
    return body;
}

} // namespace competitors_page

namespace achievement_page {

QList<AchievementProposalEntry> proposalsOf(const Json& config)
{
    QList<AchievementProposalEntry> out;
    const Json* items = ex::listIf(config, "proposals");
    if (!items) return out;
    for (const Json& item : *items)
        if (item.is_object()) out << AchievementProposalEntry::fromJson(item);
    return out;
}

Dot dotFor(double confidence)
{
    // Written as a negated test so that NaN, which fails every comparison, also gets no mark. 0.75
    // is Sure and 0.74 is Unsure.
    if (!(confidence > 0)) return Dot::None;
    return confidence >= 0.75 ? Dot::Sure : Dot::Unsure;
}

QString doItAllLine(int count)
{
    // Zero falls through to the plural line, as two and three do.
    if (count >= 4) return QStringLiteral("Take everything below off my plate.");
    return count == 1 ? QStringLiteral("Do this for me.") : QStringLiteral("Do these for me.");
}

QString openingLine(int count)
{
    if (count >= 4) return {};
    if (count == 1)
        return QStringLiteral("I found the one outcome that matches your business exactly. This is the one worth starting with.");
    return QStringLiteral("I found the outcomes that match your business exactly. These are the ones worth starting with.");
}

// Ticks are positions in the list, so they hold only for the same list in the same order. With
// types x, y, x and ticks 2, 0, 1, 7, the result is [x, y]: position 0 repeats x and 7 is out of
// range.
QStringList picksOf(const QList<int>& ticked, const QList<AchievementProposalEntry>& proposals)
{
    QStringList out;
    for (int position : ticked) {
        if (position < 0 || position >= proposals.size()) continue;
        const QString& type = proposals.at(position).type;
        if (!type.isEmpty() && !out.contains(type)) out << type;
    }
    return out;
}

} // namespace achievement_page

namespace footprint_page {

Config Config::fromConfig(const Json& config)
{
    Config c;
    c.title = ex::text(config, "title", c.title);
    const Json* block = ex::objectIf(config, "footprintConfig");
    // A named empty map lets fp be a reference in both cases, so without a block each read below
    // falls to its default and needs no null test.
    const Json empty = Json::object();
    const Json& fp = block ? *block : empty;
    // Clamped while still 64-bit, so a huge number cannot wrap when narrowed to int: 5000 becomes
    // 1000, -3 becomes 0, and a missing value gives 8.
    c.maxLocations = int(std::clamp<qint64>(ex::integerIf(fp, "maxLocations").value_or(8), 0, 1000));
    c.description = ex::text(fp, "description");
    if (const Json* items = ex::listIf(fp, "locations")) {
        for (const Json& item : *items) {
            if (!item.is_object()) continue;
            c.locations << OperatesLocationSeed{ex::text(item, "name"), ex::optBool(item, "isHq").value_or(false)};
        }
    }
    // Must be read before the blank row is added below; afterwards the list is never empty, and
    // candidates() would hold for a page where nothing was proposed.
    c.proposed = !c.locations.isEmpty();
    if (!c.proposed) c.locations << OperatesLocationSeed{};
    c.prefilled = ex::optBool(fp, "prefilled").value_or(false);
    c.singleLocationLikely = ex::optBool(fp, "singleLocationLikely").value_or(false);
    return c;
}

Json commitBody(const QList<OperatesLocationSeed>& rows)
{
    Json list = Json::array();
    for (const OperatesLocationSeed& row : rows) {
        // A name of spaces counts as blank. Rows "Leeds " (head office) and "  " give one entry,
        // named "Leeds" with isHq true; other rows carry no isHq key at all.
        const QString name = row.name.trimmed();
        if (name.isEmpty()) continue;
        Json entry = Json::object();
        json::put(entry, "name", name);
        if (row.isHq) entry["isHq"] = true;
        list.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["locations"] = std::move(list);
    return body;
}

} // namespace footprint_page

namespace dates_page {

QString wireOf(Recurrence recurrence)
{
    switch (recurrence) {
    case Recurrence::OneTime: return QStringLiteral("one-time");
    case Recurrence::Annual: return QStringLiteral("annual");
    case Recurrence::Monthly: return QStringLiteral("monthly");
    case Recurrence::Quarterly: return QStringLiteral("quarterly");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new recurrence is left out.
    return QStringLiteral("annual");
}

QString labelOf(Recurrence recurrence)
{
    switch (recurrence) {
    case Recurrence::OneTime: return QStringLiteral("One time");
    case Recurrence::Annual: return QStringLiteral("Every year");
    case Recurrence::Monthly: return QStringLiteral("Every month");
    case Recurrence::Quarterly: return QStringLiteral("Every quarter");
    }
    return {};
}

namespace {

std::optional<QDate> isoDateOf(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    const QDate plain = QDate::fromString(t, Qt::ISODate);
    // The length test limits this branch to a bare date such as "2024-05-01"; longer text has to
    // parse as a date-time below or gives no date.
    if (plain.isValid() && t.size() == 10) return plain;
    // A date-time keeps the calendar day it was written for.
    const QDateTime stamped = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (stamped.isValid()) return stamped.date();
    return std::nullopt;
}

} // namespace

// An unreadable date is dropped without failing the proposal, whereas a date that is not text
// throws like the other keys.
Proposal Proposal::fromJson(const Json& json)
{
    Proposal p;
    p.id = ex::text(json, "id");
    p.title = ex::text(json, "title");
    p.date = isoDateOf(ex::optText(json, "date"));
    p.category = ex::text(json, "category");
    p.recurrence = ex::text(json, "recurrence");
    p.priority = ex::text(json, "priority");
    if (const std::optional<QString> notes = ex::optText(json, "notes"); notes && !notes->trimmed().isEmpty())
        p.notes = notes->trimmed();
    return p;
}

Config Config::fromConfig(const Json& config)
{
    Config c;
    c.title = ex::text(config, "title", c.title);
    // Sorted once here, so the cards and the deselected ids of commitBody share one order when
    // both use this list.
    c.proposals = sortByPriority(ex::recordList<Proposal>(config, "importantDateProposals", &Proposal::fromJson));
    return c;
}

int priorityRank(const QString& priority)
{
    if (priority == QLatin1String("urgent")) return 3;
    if (priority == QLatin1String("high")) return 2;
    if (priority == QLatin1String("medium")) return 1;
    return 0;
}

QList<Proposal> sortByPriority(QList<Proposal> proposals)
{
    // The comparison has to stay strict (> and not >=), as std::stable_sort requires. Priorities
    // medium, urgent, low, high come out as urgent, high, medium, low, since an unlisted word such
    // as low ranks 0.
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const Proposal& a, const Proposal& b) { return priorityRank(a.priority) > priorityRank(b.priority); });
    return proposals;
}

QString formatDate(const QDate& date) { return QLocale().toString(date, QStringLiteral("d MMM yyyy")); }

QString dateText(const std::optional<QDate>& date)
{
    return date ? formatDate(*date) : QStringLiteral("Date to confirm");
}

QString categoryLabel(const QString& category)
{
    if (category == QLatin1String("formation")) return QStringLiteral("Company milestone");
    QString out = category;
    // The emptiness test guards out[0], which must not be read on an empty string.
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

QString recurrenceCopy(const QString& recurrence)
{
    // Matches the words wireOf() writes; a new recurrence needs a line here too, or its raw wire
    // word is shown.
    if (recurrence == QLatin1String("annual")) return QStringLiteral("repeats yearly");
    if (recurrence == QLatin1String("monthly")) return QStringLiteral("repeats monthly");
    if (recurrence == QLatin1String("quarterly")) return QStringLiteral("repeats quarterly");
    if (recurrence == QLatin1String("one-time")) return QStringLiteral("one-time");
    return recurrence;
}

QString metaLine(const Proposal& proposal)
{
    // Empty parts are left out before joining, so no stray separator appears. "formation" with
    // "annual" gives "Company milestone · repeats yearly"; with neither, the line is empty.
    QStringList parts;
    if (!proposal.category.isEmpty()) parts << categoryLabel(proposal.category);
    if (!proposal.recurrence.isEmpty()) parts << recurrenceCopy(proposal.recurrence);
    return parts.join(QStringLiteral(" · "));
}

std::optional<PriorityChip> priorityChipOf(const QString& priority)
{
    if (priority == QLatin1String("urgent")) return PriorityChip{QStringLiteral("Urgent"), ElegantTone::Critical};
    if (priority == QLatin1String("high")) return PriorityChip{QStringLiteral("High"), ElegantTone::Warning};
    return std::nullopt;
}

// For any day in 2025 the bounds are 1 January 2024 and 1 January 2045, so the last year offers
// just its first day.
QDate firstPickable(const QDate& today) { return QDate(today.year() - 1, 1, 1); }
QDate lastPickable(const QDate& today) { return QDate(today.year() + 20, 1, 1); }

Json CustomDate::toJson() const
{
    Json out = Json::object();
    json::put(out, "title", title);
    // A fixed numeric pattern for the wire, unlike formatDate(), whose month names follow the
    // user's locale.
    json::put(out, "date", date.toString(QStringLiteral("yyyy-MM-dd")));
    json::put(out, "recurrence", wireOf(recurrence));
    if (notes && !notes->isEmpty()) json::put(out, "notes", *notes);
    return out;
}

Json commitBody(const QStringList& ticked, const QList<Proposal>& proposals, const QList<CustomDate>& added)
{
    // Added dates go in their own list and never count as confirmed or deselected, because the
    // loop looks at proposals alone.
    QStringList deselected;
    for (const Proposal& p : proposals)
        if (!ticked.contains(p.id)) deselected << p.id;
    Json list = Json::array();
    for (const CustomDate& d : added) list.push_back(d.toJson());
    Json body = Json::object();
    body["confirmed"] = json::fromStringList(ticked);
    body["deselected"] = json::fromStringList(deselected);
    body["added"] = std::move(list);
    return body;
}

} // namespace dates_page
