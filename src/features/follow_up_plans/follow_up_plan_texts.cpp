#include "features/follow_up_plans/follow_up_plan_texts.h"

#include "models/task_visuals.h"
#include "theme/ui/kit_enums.h"
#include "utils/format_utils.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace follow_up_plan_texts {

namespace {

const QString kFollowUpJoin = QStringLiteral(" \u00b7 ");

template<typename Step>
QVariantList followUpCardSteps(const QList<Step>& steps)
{
    QVariantList out;
    for (const Step& step : steps) {
        const QString brief = step.brief.value_or(QString()).trimmed();
        out << QVariantMap{{QStringLiteral("day"), step.day()},
                           {QStringLiteral("dayLabel"), QStringLiteral("Day ") + QString::number(step.day())},
                           {QStringLiteral("brief"), brief.isEmpty() ? QStringLiteral("A gentle nudge.") : brief}};
    }
    return out;
}

QString followUpStopNote(bool stopOnReply)
{
    return stopOnReply ? QStringLiteral("Stops automatically for anyone who replies.") : QStringLiteral("Keeps going even after someone replies.");
}

} // namespace

QString planStatusLabel(SequenceStatus status)
{
    switch (status) {
    case SequenceStatus::active: return QStringLiteral("Active");
    case SequenceStatus::paused: return QStringLiteral("Paused");
    case SequenceStatus::archived: return QStringLiteral("Archived");
    case SequenceStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

int planStatusTone(SequenceStatus status)
{
    switch (status) {
    case SequenceStatus::active: return ElegantTone::Success;
    case SequenceStatus::paused: return ElegantTone::Warning;
    default: return ElegantTone::Neutral;
    }
}

QString runStatusLabel(EnrollmentStatus status)
{
    switch (status) {
    case EnrollmentStatus::active: return QStringLiteral("In progress");
    case EnrollmentStatus::waiting: return QStringLiteral("Waiting on you");
    case EnrollmentStatus::paused: return QStringLiteral("Paused");
    case EnrollmentStatus::replied: return QStringLiteral("Replied");
    case EnrollmentStatus::completed: return QStringLiteral("Done");
    case EnrollmentStatus::stopped: return QStringLiteral("Stopped");
    case EnrollmentStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

int runStatusTone(EnrollmentStatus status)
{
    switch (status) {
    case EnrollmentStatus::active: return ElegantTone::Success;
    case EnrollmentStatus::waiting:
    case EnrollmentStatus::paused: return ElegantTone::Warning;
    case EnrollmentStatus::replied: return ElegantTone::Info;
    case EnrollmentStatus::stopped: return ElegantTone::Critical;
    default: return ElegantTone::Neutral;
    }
}

int touchCount(const Sequence& plan)
{
    const int steps = int(plan.steps.size());
    return plan.maxSteps && *plan.maxSteps < steps ? *plan.maxSteps : steps;
}

QString planMeta(const Sequence& plan)
{
    const int touches = touchCount(plan);
    QString meta = QString::number(touches) + (touches == 1 ? QStringLiteral(" touch") : QStringLiteral(" touches"));
    if (plan.enrollmentCount) {
        const int people = *plan.enrollmentCount;
        meta += kFollowUpJoin + QString::number(people) + (people == 1 ? QStringLiteral(" person") : QStringLiteral(" people"));
    }
    return meta;
}

QString runProgress(const SequenceEnrollment& run, const std::optional<Sequence>& plan)
{
    QStringList parts;
    const int total = plan ? touchCount(*plan) : 0;
    if (total > 0) {
        const int step = std::clamp(run.currentStep + 1, 1, total);
        parts << QStringLiteral("Step %1 of %2").arg(step).arg(total);
    }
    const QString stage = run.stage.value_or(QString()).trimmed();
    if (!stage.isEmpty()) parts << stage;
    return parts.join(kFollowUpJoin);
}

QString runTiming(const SequenceEnrollment& run, const QDateTime& now)
{
    QStringList parts;
    if (run.nextFireAt) {
        const std::optional<QString> day = task_visuals::formatTaskDueDate(run.nextFireAt, now.toLocalTime().date());
        if (day) parts << QStringLiteral("Next message ") + *day;
    }
    if (run.lastTouchAt) parts << QStringLiteral("Last message ") + formatRelativeTime(run.lastTouchAt, now);
    return parts.join(kFollowUpJoin);
}

QVariantMap planCard(const Sequence& plan)
{
    return {{QStringLiteral("description"), plan.description.value_or(QString()).trimmed()},
            {QStringLiteral("steps"), followUpCardSteps(plan.steps)},
            {QStringLiteral("stopNote"), followUpStopNote(plan.stopOnReply)}};
}

QVariantMap planCard(const FollowUpPlanLibraryDetail& plan)
{
    // The read page shows the summary above the card itself.
    return {{QStringLiteral("description"), QString()},
            {QStringLiteral("steps"), followUpCardSteps(plan.steps)},
            {QStringLiteral("stopNote"), followUpStopNote(plan.stopOnReply)}};
}

QString categoryLabel(const QString& category)
{
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QStringList words;
    for (const QString& piece : category.split(separators, Qt::SkipEmptyParts))
        words << piece.left(1).toUpper() + piece.mid(1).toLower();
    return words.isEmpty() ? QStringLiteral("Other") : words.join(QLatin1Char(' '));
}

QString emailCount(int steps) { return QString::number(steps) + (steps == 1 ? QStringLiteral(" email") : QStringLiteral(" emails")); }

} // namespace follow_up_plan_texts
