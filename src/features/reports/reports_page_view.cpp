/*
 * Turns loaded report rows into what the page draws, with plain functions that keep no state. A
 * row becomes a card through subjectCard() or goalCard(), both of which build the same four
 * strips, while groupByRegion() sorts row indexes into states and districts without copying the
 * rows. The fixed texts are looked up by Kind, partly through tables indexed by its numeric value,
 * so the order of the enumerators matters throughout.
 */
#include "features/reports/reports_page_view.h"

#include <QMap>

namespace reports_page_view {

namespace {

// Also an ordinary map key in groupByRegion(): a state or district really called "Other" shares
// its group with the rows that have none.
const QString kOther = QStringLiteral("Other");

// A missing slot still gives a strip, with a dash as summary, no chevron and an empty reportId.
// With a slot, all three are filled from it, so a live period strip carries the id to open.
Strip slotStrip(const char* label, const std::optional<ReportSlot>& slot)
{
    Strip strip;
    strip.label = QLatin1String(label);
    strip.live = slot.has_value();
    strip.chevron = strip.live;
    strip.summary = slot ? slot->summary : QStringLiteral("\u2014");
    if (slot) strip.reportId = slot->id;
    return strip;
}

// Can be live without leading anywhere: a count of 2 sets live, but chevron stays false and
// reportId empty, because the archive has no single report to open.
Strip archiveStrip(int count)
{
    Strip strip;
    strip.label = QStringLiteral("Older reports");
    strip.live = count > 0;
    strip.summary = archiveText(count);
    return strip;
}

// The strips keep this order and number whatever is missing, so cards line up with one another.
QList<Strip> stripsOf(const std::optional<ReportSlot>& yesterday, const std::optional<ReportSlot>& lastWeek,
                      const std::optional<ReportSlot>& lastMonth, int olderCount)
{
    return {slotStrip("Yesterday", yesterday), slotStrip("Last Week", lastWeek), slotStrip("Last Month", lastMonth), archiveStrip(olderCount)};
}

// Absent and empty mean the same here. Spaces are not trimmed, so a name of one space counts as a
// name.
bool isBlankPlace(const std::optional<QString>& text) { return !text || text->isEmpty(); }

QString nonEmptyOr(const std::optional<QString>& text) { return isBlankPlace(text) ? kOther : *text; }

} // namespace

// The match is exact and case-sensitive: "goals" gives goals, "Goals" falls through to subjects.
// The names must agree with those in kindName(), which goes the other way.
Kind kindOfName(const QString& name)
{
    if (name == QLatin1String("goals")) return Kind::goals;
    if (name == QLatin1String("mentions")) return Kind::mentions;
    if (name == QLatin1String("socialMedia")) return Kind::socialMedia;
    return Kind::subjects;
}

// Indexed by the enumerator's value, like the tables of pageTitle() and introKey(). The
// controller's own Kind is cast from this one by value too, so a new or moved kind has to be
// changed in all these places together.
QString kindName(Kind kind)
{
    static const char* names[] = {"subjects", "goals", "mentions", "socialMedia"};
    return QLatin1String(names[static_cast<int>(kind)]);
}

QString pageTitle(Kind kind)
{
    static const char* titles[] = {"Subjects I'm Tracking", "Goals we are pursuing", "Your digital Mentions", "Your Social Media"};
    return QLatin1String(titles[static_cast<int>(kind)]);
}

QString introKey(Kind kind)
{
    static const char* keys[] = {"reports.by-subject", "reports.by-goal", "reports.mentions", "reports.social"};
    return QLatin1String(keys[static_cast<int>(kind)]);
}

// The switch has no default: socialMedia breaks out to the return after it, so each kind ends in a
// text. introExample() and emptyText() are built the same way.
QString introBody(Kind kind)
{
    switch (kind) {
    case Kind::subjects:
        return QStringLiteral("Daily, weekly and monthly memos I write you on each Subject you operate. Yesterday's snapshot, last week's "
                              "read, last month's wrap. Scroll to dig in.");
    case Kind::goals:
        return QStringLiteral("Daily, weekly and monthly memos I write you on every Goal you're driving. Each card shows the latest snapshot "
                              "per period, with the older archive folded behind it.");
    case Kind::mentions:
        return QStringLiteral("Every place I find you mentioned across news and social, gathered into one dossier. Who talked about you, on "
                              "which platform, and how the sentiment ran.");
    case Kind::socialMedia: break;
    }
    return QStringLiteral("Full audit of your social-media accounts \u2014 what's working, what's slipping, and how you stack against the "
                          "competitors I'm watching alongside you.");
}

QString introExample(Kind kind)
{
    switch (kind) {
    case Kind::subjects:
        return QStringLiteral("Monday morning \u2014 open Vijayawada Central, scan last week's read, drill in if anything shifted on the ground.");
    case Kind::goals:
        return QStringLiteral("Monday morning \u2014 open the Hire 3 senior ICs goal, scan last week's synth, drill in if a hire is at risk.");
    case Kind::mentions:
        return QStringLiteral("Friday afternoon \u2014 pull up the latest dossier, see which outlets and handles talked about you this week and "
                              "how the tone ran.");
    case Kind::socialMedia: break;
    }
    return QStringLiteral("Start of the month \u2014 open the latest audit, see which accounts are pulling their weight and which need "
                          "attention against your competitors.");
}

// Subjects and goals share one text. The mentions text says "Tap below", which relies on the
// compile button that the controller offers for that kind alone.
QString emptyText(Kind kind)
{
    switch (kind) {
    case Kind::subjects:
    case Kind::goals:
        return QStringLiteral("I'll have your first reports here every Monday morning. The Sunday cron sweeps your goals and Subjects then.");
    case Kind::mentions:
        return QStringLiteral("No mentions dossiers yet. Tap below to have me compile a fresh one. Anything I find about you across news and "
                              "social lands here.");
    case Kind::socialMedia: break;
    }
    return QStringLiteral("No audits yet. I run one when you ask, what's working on your accounts, what's slipping, and how you stack against "
                          "your competitors.");
}

// Compares in upper case but returns an unknown category in its original spelling: "person"
// becomes "Person", while "Venue" stays "Venue".
QString humanCategory(const QString& category)
{
    static const QList<QPair<const char*, const char*>> names = {{"PERSON", "Person"}, {"ORGANIZATION", "Organization"},
                                                                 {"REGION", "Region"}, {"SELF", "You"},
                                                                 {"EVENT", "Event"},   {"PHENOMENON", "Phenomenon"},
                                                                 {"TOPIC", "Topic"}};
    const QString upper = category.toUpper();
    for (const auto& [wire, shown] : names)
        if (upper == QLatin1String(wire)) return QLatin1String(shown);
    return category;
}

QString archiveText(int count)
{
    if (count == 0) return QStringLiteral("None yet");
    return QString::number(count) + QStringLiteral(" older report") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" in the archive");
}

QString subjectCountText(int count)
{
    return QString::number(count) + QStringLiteral(" Subject") + (count == 1 ? QString() : QStringLiteral("s"));
}

// The braces fill Card by position: key, title, subtitle, strips. The first three are all strings,
// so reordering the struct's fields would swap them without a compile error.
Card subjectCard(const SubjectReportRow& row)
{
    return {row.subjectId, row.subjectName, row.subjectCategory.isEmpty() ? QString() : humanCategory(row.subjectCategory),
            stripsOf(row.yesterday, row.lastWeek, row.lastMonth, row.olderCount)};
}

// The "on " is added only with an anchor: "Riverside" gives "on Riverside", and an empty name
// gives an empty subtitle instead of a dangling "on ".
Card goalCard(const GoalReportRow& row)
{
    return {row.goalId, row.goalName, row.anchorSubjectName.isEmpty() ? QString() : QStringLiteral("on ") + row.anchorSubjectName,
            stripsOf(row.yesterday, row.lastWeek, row.lastMonth, row.olderCount)};
}

// Take four rows: 0 in Kerala/Idukki, 1 without a region, 2 in Kerala with no district, 3 in
// Idukki with no state. Row 1 goes to ungrouped. Kerala gets Idukki [0] and Other [2] with a count
// of 2, and the state Other gets Idukki [3] with a count of 1.
Grouping groupByRegion(const QList<SubjectReportRow>& rows)
{
    // QMap orders its keys with QString's operator<, a plain code-unit comparison.
    QMap<QString, QMap<QString, QList<int>>> states;
    Grouping out;
    for (int i = 0; i < rows.size(); ++i) {
        const std::optional<SubjectRegion>& region = rows.at(i).region;
        // Both names must be blank for a row to stay outside the regions; a single known one is
        // enough to group it, with "Other" standing in for the missing half.
        if (!region || (isBlankPlace(region->state) && isBlankPlace(region->district))) {
            out.ungrouped << i;
            continue;
        }
        // The subscripts create a state or district on first use. Rows are visited in ascending
        // order, so the indexes in each district keep the server's order.
        states[nonEmptyOr(region->state)][nonEmptyOr(region->district)] << i;
    }
    // Walking the maps gives the sorted order directly. "Other" is sorted like any name, not put
    // last: it comes after "Kerala" and before "Punjab".
    for (auto state = states.cbegin(); state != states.cend(); ++state) {
        Region region;
        region.state = state.key();
        for (auto district = state->cbegin(); district != state->cend(); ++district) {
            region.districts << District{district.key(), district.value()};
            // Each grouped row sits in exactly one district, so the counts of all regions plus the
            // size of ungrouped add up to the number of rows.
            region.subjectCount += static_cast<int>(district->size());
        }
        out.regions << region;
    }
    return out;
}

} // namespace reports_page_view
