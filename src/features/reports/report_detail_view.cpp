/*
 * Turns a loaded report and the current time into the texts, tones and routes of the page, without
 * keeping any state. decide() is the centre: it walks the optional sections in page order, calls
 * the small label, tone and line functions for each row, and switches a section on only when its
 * part of the report is there. serialize() stands apart and writes the short snapshot record
 * straight from the report, not from the layout.
 */
#include "features/reports/report_detail_view.h"

#include "models/goal.h"
#include "theme/ui/kit_enums.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <cmath>

namespace report_detail_view {

namespace {

const QString kJoin = QStringLiteral("  \u00b7  ");

// Adds a plain "s" for each count but 1, so 0 gives "0 tasks" and 1 gives "1 task"; a unit with an
// irregular plural would come out wrong in the text, so pass only regular ones.
QString plural(qint64 count, const char* unit)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(unit) + (count == 1 ? QString() : QStringLiteral("s"));
}

// An empty id gives an empty route rather than a bare prefix, and the controller's open() ignores
// an empty route, so such a row leads nowhere.
QString routeTo(const char* prefix, const QString& id)
{
    return id.isEmpty() ? QString() : QLatin1String(prefix) + pathSegment(id);
}

} // namespace

int goalStatusTone(const QString& status)
{
    // Case is ignored but blanks are not trimmed, so " active" falls through to Neutral, which
    // also leaves the row without an accent in decide().
    const QString s = status.toLower();
    if (s == QLatin1String("on_pace") || s == QLatin1String("achieved")) return ElegantTone::Success;
    if (s == QLatin1String("off_pace")) return ElegantTone::Warning;
    if (s == QLatin1String("active")) return ElegantTone::Info;
    return ElegantTone::Neutral;
}

int sentimentTone(const QString& sentiment)
{
    const QString s = sentiment.trimmed().toLower();
    if (s == QLatin1String("positive") || s == QLatin1String("supportive")) return ElegantTone::Success;
    if (s == QLatin1String("negative") || s == QLatin1String("critical") || s == QLatin1String("hostile")) return ElegantTone::Critical;
    if (s == QLatin1String("mixed") || s == QLatin1String("concerned")) return ElegantTone::Warning;
    // Unknown words and the empty text end as Info, not Neutral as in the goal and relationship
    // tones.
    return ElegantTone::Info;
}

QString relationshipLabel(const QString& relationship)
{
    const QString r = relationship.toUpper();
    if (r == QLatin1String("RIVAL")) return QStringLiteral("Rival");
    if (r == QLatin1String("VENDOR")) return QStringLiteral("Vendor");
    if (r == QLatin1String("DEPENDENCY")) return QStringLiteral("Dependency");
    // An unknown relationship has no label but still gets the Neutral tone from
    // relationshipTone(); a new word has to be added to both functions.
    return {};
}

int relationshipTone(const QString& relationship)
{
    const QString r = relationship.toUpper();
    if (r == QLatin1String("RIVAL")) return ElegantTone::Warning;
    if (r == QLatin1String("VENDOR") || r == QLatin1String("DEPENDENCY")) return ElegantTone::Info;
    return ElegantTone::Neutral;
}

QString actionChipLabel(NextWeekActionTone tone)
{
    // Without a default label, a compiler that checks switches can point out an enumerator added
    // later. Neutral and unknown leave the switch and share the "Note" text after it.
    switch (tone) {
    case NextWeekActionTone::critical: return QStringLiteral("Now");
    case NextWeekActionTone::warning: return QStringLiteral("Soon");
    case NextWeekActionTone::info: return QStringLiteral("Plan");
    case NextWeekActionTone::success: return QStringLiteral("Lean in");
    case NextWeekActionTone::neutral:
    case NextWeekActionTone::unknown: break;
    }
    return QStringLiteral("Note");
}

int actionChipTone(NextWeekActionTone tone)
{
    switch (tone) {
    case NextWeekActionTone::critical: return ElegantTone::Critical;
    case NextWeekActionTone::warning: return ElegantTone::Warning;
    case NextWeekActionTone::info: return ElegantTone::Info;
    case NextWeekActionTone::success: return ElegantTone::Success;
    case NextWeekActionTone::neutral:
    case NextWeekActionTone::unknown: break;
    }
    return ElegantTone::Neutral;
}

QString formatNumber(double value)
{
    // The finite and size tests guard the cast, since converting NaN, infinity or a value outside
    // the qint64 range is undefined. Below 1e15 a double still holds whole numbers exactly. So
    // 5000.0 gives "5000", while 1e15 takes the branch below and gets two decimals.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'f', 2);
}

QString metricLine(const GoalProgressItem& goal)
{
    // The metric name is the first part even when empty, in which case the line would begin with
    // the separator; decide() clears the line for such a goal.
    QStringList parts{goal.metricName};
    // A numeric target wins and the description is then not looked at. With 5000 and the unit "
    // followers " the part reads "Target: 5000 followers"; a blank unit adds no trailing space.
    if (goal.targetValue) {
        QString target = QStringLiteral("Target: ") + formatNumber(*goal.targetValue);
        const QString unit = goal.metricUnit.value_or(QString()).trimmed();
        if (!unit.isEmpty()) target += QLatin1Char(' ') + unit;
        parts << target;
    } else if (const QString description = goal.targetDescription.value_or(QString()).trimmed(); !description.isEmpty()) {
        parts << QStringLiteral("Target: ") + description;
    }
    return parts.join(kJoin);
}

std::optional<qint64> daysToHorizon(const GoalProgressItem& goal, const QDateTime& now)
{
    // A day count in the record is taken as it is, even if horizonEnd disagrees. An end that
    // cannot be parsed leaves the result empty, not 0, because 0 would read as "today".
    std::optional<qint64> days = goal.daysToHorizon;
    if (!days && goal.horizonEnd) {
        const std::optional<QDateTime> end = json::parseIsoTime(*goal.horizonEnd);
        // An end 90000 seconds ahead gives 1 and one 90000 seconds past gives -1, but an end 3600
        // seconds past gives 0, so "overdue" starts only after a full day.
        if (end && end->isValid()) days = now.secsTo(*end) / 86400; // integer division cuts toward zero
    }
    return days;
}

QString daysLabel(const GoalProgressItem& goal, const QDateTime& now)
{
    const std::optional<qint64> days = daysToHorizon(goal, now);
    if (!days) return {};
    if (*days > 0) return QString::number(*days) + QStringLiteral("d to go");
    if (*days == 0) return QStringLiteral("today");
    // The count is negative here, so the sign is turned round: -2 reads "overdue 2d".
    return QStringLiteral("overdue ") + QString::number(-*days) + QLatin1Char('d');
}

QString countersLine(const WhatMoved& moved)
{
    QStringList parts;
    // A missing count is treated as 0, and a part that is not above 0 is left out together with
    // its separator.
    const int resolved = moved.pendingActionsResolved.value_or(0);
    const int completed = moved.tasksCompleted.value_or(0);
    if (resolved > 0) parts << plural(resolved, "pending action") + QStringLiteral(" resolved");
    if (completed > 0) parts << plural(completed, "task") + QStringLiteral(" completed");
    return parts.join(kJoin);
}

QString timeAgo(const QDateTime& at, const QDateTime& now)
{
    const qint64 seconds = at.secsTo(now);
    // A future time gives negative seconds and so ends here too, before the divisions below can
    // see a negative number.
    if (seconds < 60) return QStringLiteral("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return plural(minutes, "minute") + QStringLiteral(" ago");
    const qint64 hours = minutes / 60;
    if (hours < 24) return plural(hours, "hour") + QStringLiteral(" ago");
    const qint64 days = hours / 24;
    if (days < 7) return plural(days, "day") + QStringLiteral(" ago");
    // Each unit is cut down, never rounded: 13 days is "1 week ago", 29 days "4 weeks ago", 30
    // days "1 month ago". Months count as 30 days and years as 365, so 364 days still reads "12
    // months ago".
    if (days < 30) return plural(days / 7, "week") + QStringLiteral(" ago");
    if (days < 365) return plural(days / 30, "month") + QStringLiteral(" ago");
    return plural(days / 365, "year") + QStringLiteral(" ago");
}

QString whoElseHeading(WhoElseMovedFraming framing)
{
    switch (framing) {
    case WhoElseMovedFraming::whoElseMoved: return QStringLiteral("Who else moved");
    case WhoElseMovedFraming::whatYourDependenciesDid: return QStringLiteral("What your dependencies did");
    case WhoElseMovedFraming::whoElseMattered: break;
    }
    return QStringLiteral("Who else mattered");
}

QString nextHeading(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::daily: return QStringLiteral("What I'd do today");
    case ReportPeriod::weekly: return QStringLiteral("What I'd do next week");
    case ReportPeriod::monthly: return QStringLiteral("What I'd do next month");
    case ReportPeriod::lifetime:
    case ReportPeriod::unknown: break;
    }
    return QStringLiteral("What I'd do next period");
}

Layout decide(const ReportDetail& report, const QDateTime& now)
{
    Layout out;
    out.title = report.title.isEmpty() ? QStringLiteral("Report") : report.title;
    out.footer = QStringLiteral("Generated ") + timeAgo(report.generatedAt, now);
    // Set before the early return so that a report without content still has its title and footer.
    // That return also leaves showsAllEmpty false, which keeps "content missing" apart from "all
    // sections empty".
    if (!report.report) {
        out.contentMissing = true;
        return out;
    }
    const SubjectReport& body = *report.report;

    if (const auto& seeing = body.whatImSeeing) {
        out.seeingHeadline = seeing->headline.value_or(QString()).trimmed();
        out.seeingBullets = seeing->bullets;
        out.showsSeeing = !seeing->headline.value_or(QString()).isEmpty() || !seeing->bullets.isEmpty();
    }
    if (const auto& where = body.whereYouStand; where && !where->goals.isEmpty()) {
        out.showsWhere = true;
        for (const GoalProgressItem& goal : where->goals) {
            GoalRow row;
            row.name = goal.name;
            // The server's status word and label, unless the horizon shown beside them has passed.
            const QString status = goalStatusBesideHorizon(goal.status, daysToHorizon(goal, now));
            // The server's label fits only the server's own status word. When the horizon check
            // returned a different word, the label is derived from that word, and the tone below
            // follows it too, so text and colour agree.
            row.statusLabel = status == goal.status ? goal.statusLabel : GoalStatus::fromWire(status).label();
            row.metricLine = metricLine(goal);
            row.daysLabel = daysLabel(goal, now);
            // The second line is kept if either the metric or the days have something to show, so
            // a goal without a metric can still say "3d to go".
            row.showsSecondLine = !goal.metricName.isEmpty() || !row.daysLabel.isEmpty();
            if (goal.metricName.isEmpty()) row.metricLine.clear();
            row.tone = goalStatusTone(status);
            row.accented = row.tone != ElegantTone::Neutral;
            row.route = routeTo("/goals/", goal.goalId);
            out.goals << row;
        }
    }
    if (const auto& moved = body.whatMoved; moved && !moved->isEmpty()) {
        out.showsMoved = true;
        for (const WhatMovedNote& note : moved->notes)
            out.notes << NoteRow{note.title, note.snippet.value_or(QString()).trimmed(), routeTo("/notes/", note.id)};
        for (const WhatMovedMention& mention : moved->mentions) {
            // Trimmed once and used for both the chip's text and its tone. An empty sentiment
            // still gets the Info tone, but the empty text means no chip.
            const QString sentiment = mention.sentiment.value_or(QString()).trimmed();
            out.mentions << MentionRow{mention.title, mention.snippet.trimmed(), sentiment, sentimentTone(sentiment),
                                       routeTo("/conversation/", mention.conversationId)};
        }
        out.countersLine = countersLine(*moved);
    }
    if (const auto& who = body.whoElseMoved; who && !who->touchedSubjects.isEmpty()) {
        out.showsWho = true;
        out.whoHeading = whoElseHeading(who->framing);
        for (const TouchedSubjectActivity& subject : who->touchedSubjects)
            out.touched << TouchedRow{subject.subjectName, relationshipLabel(subject.relationship), relationshipTone(subject.relationship),
                                      subject.briefHeadline.value_or(QString()).trimmed(), subject.briefBullets, subject.untracked};
    }
    // Unlike the goals and the touched subjects, this section shows as soon as it is present, even
    // with no actions in it. Its heading follows the report's period, so a daily report reads
    // "today" despite the field's name.
    if (const auto& next = body.whatIdDoNextWeek) {
        out.showsNext = true;
        out.nextHeading = nextHeading(report.period);
        for (const NextWeekAction& action : next->actions) {
            const int tone = actionChipTone(action.tone);
            out.actions << ActionRow{actionChipLabel(action.tone), tone, tone != ElegantTone::Neutral, action.title, action.rationale.trimmed()};
        }
    }
    // Has to stay after all the sections, since it reads their flags; a new section needs its flag
    // added here.
    out.showsAllEmpty = !(out.showsSeeing || out.showsWhere || out.showsMoved || out.showsWho || out.showsNext);
    return out;
}

Json serialize(const ReportDetail& report)
{
    Json out = Json::object();
    json::put(out, "id", report.id);
    json::put(out, "title", report.title);
    json::put(out, "kind", reportKindName(report.kind));
    json::put(out, "period", reportPeriodName(report.period));
    // Trimming serves only the blank test: the label is written as received, and a blank one
    // leaves the key out.
    if (report.periodLabel && !report.periodLabel->trimmed().isEmpty()) json::put(out, "periodLabel", *report.periodLabel);
    if (report.anchorSubjectName && !report.anchorSubjectName->trimmed().isEmpty())
        json::put(out, "anchorSubjectName", *report.anchorSubjectName);
    json::put(out, "generatedAt", json::isoString(report.generatedAt));
    return out;
}

} // namespace report_detail_view
