/*
 * Turns the JSON of one whole report into a ReportDetail, working from the outside in.
 * ReportDetail::fromJson reads the header and hands the "report" object to
 * SubjectReport::fromJson, which passes each section object to that section's own reader; sections
 * that hold records read them item by item. The readers share no state and catch nothing, so a
 * json::TypeError from a nested item leaves through ReportDetail::fromJson and no partial report
 * is returned. Texts with a fixed set of values go through small mapping functions that pick a
 * default for unrecognised text.
 */
#include "models/reports/report_detail.h"

#include "models/reports/report_json_rules.h"

namespace {

namespace rj = report_json;

ReportPeriod detailPeriod(const Json& json)
{
    const Json* value = rj::jx::at(json, "period");
    // The kind is tested by hand because textOrNull would throw on a period such as the number 7,
    // where this record wants unknown.
    if (!value || !value->is_string()) return ReportPeriod::unknown;
    return reportPeriodOfText(json::toText(*value));
}

WhatImSeeingSource sourceOf(const std::optional<QString>& text)
{
    // An empty optional equals none of these texts, so a missing source falls through to unknown,
    // while the text "absent" is a recognised value of its own. Case matters: "Absent" gives
    // unknown.
    if (text == QLatin1String("subject-brief-weekly")) return WhatImSeeingSource::subjectBriefWeekly;
    if (text == QLatin1String("subject-brief-monthly")) return WhatImSeeingSource::subjectBriefMonthly;
    if (text == QLatin1String("subject-brief-lifetime")) return WhatImSeeingSource::subjectBriefLifetime;
    if (text == QLatin1String("absent")) return WhatImSeeingSource::absent;
    return WhatImSeeingSource::unknown;
}

WhoElseMovedFraming framingOf(const std::optional<QString>& text)
{
    if (text == QLatin1String("who-else-moved")) return WhoElseMovedFraming::whoElseMoved;
    if (text == QLatin1String("what-your-dependencies-did")) return WhoElseMovedFraming::whatYourDependenciesDid;
    // This enum has no unknown member: missing or unrecognised text ends here along with
    // "who-else-mattered" itself.
    return WhoElseMovedFraming::whoElseMattered;
}

NextWeekActionTone toneOf(const std::optional<QString>& text)
{
    if (text == QLatin1String("critical")) return NextWeekActionTone::critical;
    if (text == QLatin1String("warning")) return NextWeekActionTone::warning;
    if (text == QLatin1String("info")) return NextWeekActionTone::info;
    if (text == QLatin1String("success")) return NextWeekActionTone::success;
    if (text == QLatin1String("neutral")) return NextWeekActionTone::neutral;
    return NextWeekActionTone::unknown;
}

} // namespace

WhatImSeeing WhatImSeeing::fromJson(const Json& json)
{
    // The braces fill the members in the order the struct declares them, so reordering the members
    // in the header needs the same change here.
    return {rj::textOrNull(json, "headline"), rj::texts(json, "bullets"), sourceOf(rj::textOrNull(json, "source"))};
}

GoalProgressItem GoalProgressItem::fromJson(const Json& json)
{
    GoalProgressItem goal;
    goal.goalId = rj::asText(json, "goalId");
    goal.name = rj::asText(json, "name");
    goal.metricName = rj::asText(json, "metricName");
    goal.metricUnit = rj::textOrNull(json, "metricUnit");
    goal.targetValue = rj::asDouble(json, "targetValue");
    goal.targetDescription = rj::textOrNull(json, "targetDescription");
    // The fallback covers only an absent or null status; an empty text stays empty.
    goal.status = rj::asText(json, "status", QStringLiteral("active"));
    goal.statusLabel = rj::asText(json, "statusLabel");
    goal.horizonEnd = rj::textOrNull(json, "horizonEnd");
    // The number 3.9 gives 3 and the text "3" gives 3, but the text "3.9" gives none.
    goal.daysToHorizon = rj::asInt(json, "daysToHorizon");
    return goal;
}

WhereYouStand WhereYouStand::fromJson(const Json& json)
{
    return {rj::records<GoalProgressItem>(json, "goals", GoalProgressItem::fromJson)};
}

WhatMovedNote WhatMovedNote::fromJson(const Json& json)
{
    return {rj::asText(json, "id"), rj::asText(json, "title"), rj::textOrNull(json, "snippet")};
}

WhatMovedMention WhatMovedMention::fromJson(const Json& json)
{
    return {rj::asText(json, "conversationId"), rj::asText(json, "title"), rj::asText(json, "snippet"),
            rj::textOrNull(json, "sentiment")};
}

bool WhatMoved::isEmpty() const
{
    const auto zero = [](const std::optional<int>& n) { return !n || *n == 0; };
    return notes.isEmpty() && mentions.isEmpty() && zero(pendingActionsResolved) && zero(tasksCompleted);
}

WhatMoved WhatMoved::fromJson(const Json& json)
{
    // Notes and mentions have different types, but the two counters do not: swapping them would
    // still compile and silently exchange their values.
    return {rj::records<WhatMovedNote>(json, "notes", WhatMovedNote::fromJson),
            rj::records<WhatMovedMention>(json, "mentions", WhatMovedMention::fromJson), rj::asInt(json, "pendingActionsResolved"),
            rj::asInt(json, "tasksCompleted")};
}

TouchedSubjectActivity TouchedSubjectActivity::fromJson(const Json& json)
{
    return {rj::asText(json, "subjectName"), rj::asText(json, "relationship", QStringLiteral("UNKNOWN")),
            rj::textOrNull(json, "briefHeadline"), rj::texts(json, "briefBullets"), rj::trueFlag(json, "untracked")};
}

WhoElseMoved WhoElseMoved::fromJson(const Json& json)
{
    return {rj::records<TouchedSubjectActivity>(json, "touchedSubjects", TouchedSubjectActivity::fromJson),
            framingOf(rj::textOrNull(json, "framing"))};
}

NextWeekAction NextWeekAction::fromJson(const Json& json)
{
    return {rj::asText(json, "title"), rj::asText(json, "rationale"), toneOf(rj::textOrNull(json, "tone"))};
}

WhatIdDoNext WhatIdDoNext::fromJson(const Json& json)
{
    return {rj::records<NextWeekAction>(json, "actions", NextWeekAction::fromJson)};
}

SubjectReport SubjectReport::fromJson(const Json& json)
{
    rj::textOrNull(json, "periodLabel"); // not kept, but it must be text or null
    SubjectReport body;
    // An empty object still counts as a section: "whatMoved": {} gives a present WhatMoved whose
    // isEmpty is true, while a missing key or a list gives none. Code that shows a section has to
    // tell these two cases apart.
    body.whatImSeeing = rj::section<WhatImSeeing>(json, "whatImSeeing", WhatImSeeing::fromJson);
    body.whereYouStand = rj::section<WhereYouStand>(json, "whereYouStand", WhereYouStand::fromJson);
    body.whatMoved = rj::section<WhatMoved>(json, "whatMoved", WhatMoved::fromJson);
    body.whoElseMoved = rj::section<WhoElseMoved>(json, "whoElseMoved", WhoElseMoved::fromJson);
    body.whatIdDoNextWeek = rj::section<WhatIdDoNext>(json, "whatIdDoNextWeek", WhatIdDoNext::fromJson);
    return body;
}

ReportDetail ReportDetail::fromJson(const Json& json, const QDateTime& now)
{
    ReportDetail r;
    r.id = rj::asText(json, "id");
    r.title = rj::asText(json, "title");
    // A missing kind becomes empty text, which is not "goal", so it ends as subject; "Goal" is
    // lower-cased and matches. ReportKind::unknown is never chosen here.
    r.kind = rj::textOrNull(json, "kind").value_or(QString()).toLower() == QLatin1String("goal") ? ReportKind::goal
                                                                                                : ReportKind::subject;
    rj::textOrNull(json, "anchorSubjectId"); // not kept; text or null
    r.anchorSubjectName = rj::textOrNull(json, "anchorSubjectName");
    rj::yesNoOrNull(json, "anchorPrimitiveAvailable"); // not kept; a boolean or null
    r.period = detailPeriod(json);
    r.periodLabel = rj::textOrNull(json, "periodLabel");
    // A number or unparsable text also falls back to the caller's time without failing the report,
    // so generatedAt alone does not tell whether the JSON carried a usable time.
    r.generatedAt = rj::parseDate(json, "generatedAt").value_or(now);
    r.report = rj::section<SubjectReport>(json, "report", SubjectReport::fromJson);
    return r;
}
