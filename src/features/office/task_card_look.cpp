/*
 * Turns one task, the team list and a given "now" into the ready-made texts, tones and flags a
 * card draws. TaskCardLook::of() is the way in: it gets the completed date, the priority tone and
 * the assignee from the task_card helpers, and the due wording and overdue test from task_visuals.
 * Nothing is kept between calls.
 */
#include "features/office/task_card_look.h"

#include "models/task_visuals.h"

namespace task_card {

// Units are cut, not rounded: 3599 seconds give "59m ago" and 86399 give "23h ago", while 604800
// are 7 days and take the due form. A time later than now gives negative seconds and so reads
// "Just now".
QString formatCompletedAt(const QDateTime& updatedAt, const QDateTime& now)
{
    const qint64 seconds = updatedAt.secsTo(now);
    if (seconds < 60) return QStringLiteral("Just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 24 * 3600) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    const qint64 days = seconds / (24 * 3600);
    if (days > 6) return task_visuals::formatTaskDueDate(updatedAt, now.toLocalTime().date()).value_or(QString());
    return QString::number(days) + QStringLiteral("d ago");
}

OfficeTone::Value priorityTone(const QString& priority)
{
    const QString word = priority.toUpper();
    if (word == QLatin1String("HIGH") || word == QLatin1String("URGENT")) return OfficeTone::Danger;
    if (word == QLatin1String("MEDIUM") || word == QLatin1String("NORMAL")) return OfficeTone::Warning;
    if (word == QLatin1String("LOW")) return OfficeTone::Success;
    return OfficeTone::Secondary;
}

OfficeTone::Value statusTone(const QString& status)
{
    switch (task_visuals::taskStatusTone(status)) {
    case TaskStatusTone::green: return OfficeTone::Success;
    case TaskStatusTone::blue: return OfficeTone::Info;
    case TaskStatusTone::red: return OfficeTone::Danger;
    case TaskStatusTone::tertiary: return OfficeTone::Tertiary;
    case TaskStatusTone::secondary: return OfficeTone::Secondary;
    }
    // Reached only by a value outside the enumerators above.
    return OfficeTone::Secondary;
}

// The pointer leads into the given list, so it holds only while that list lives and is unchanged.
// The first match wins.
const User* assignedUser(const Task& task, const QList<User>& members)
{
    if (!task.assignedTo) return nullptr;
    for (const User& member : members)
        if (member.id == *task.assignedTo) return &member;
    return nullptr;
}

} // namespace task_card

TaskCardLook TaskCardLook::of(const Task& task, const QList<User>& members, const QDateTime& now, bool wide)
{
    TaskCardLook look;
    const QString word = task.status.toUpper();
    look.completed = word == QLatin1String("COMPLETED");
    look.blocked = word == QLatin1String("BLOCKED");
    look.overdue = task_visuals::isTaskOverdue(task, now);
    look.opacity = look.completed ? 0.7 : 1.0;
    look.title = task.title;
    look.status = task.status;
    look.showPercent = task.childCount > 0;
    look.percentText = QString::number(task.completionPercent) + QLatin1Char('%');
    look.description = task.description.value_or(QString());
    if (!look.completed && task.lastProgressNote) look.progressNote = task.lastProgressNote->comment;
    look.priorityTone = task_card::priorityTone(task.priority);

    if (look.completed) {
        look.dateKind = TaskDateSlot::CompletedAt;
        look.dateText = QStringLiteral("Completed ") + task_card::formatCompletedAt(task.updatedAt, now);
    } else if (!task.dueDate) {
        // Only a cancelled task leaves the slot empty; any other open task without a due date
        // reads "No deadline".
        look.dateKind = word == QLatin1String("CANCELLED") ? TaskDateSlot::NoDate : TaskDateSlot::NoDeadline;
        if (look.dateKind == TaskDateSlot::NoDeadline) look.dateText = QStringLiteral("No deadline");
    } else {
        look.dateKind = TaskDateSlot::DueLabel;
        look.dateText = task_visuals::formatTaskDueDate(task.dueDate, now.toLocalTime().date()).value_or(QString());
    }

    const User* member = task_card::assignedUser(task, members);
    std::optional<QString> shown;
    if (member && member->name) shown = member->name;
    else if (task.assignedToName) shown = task.assignedToName;
    look.assigneeName = shown.value_or(QStringLiteral("Unassigned"));
    // The name may be present but empty, so it is tested before its first letter is taken; both
    // "no name" and "empty name" give "U".
    look.assigneeLetter = shown && !shown->isEmpty() ? shown->left(1).toUpper() : QStringLiteral("U");
    look.assigneeMuted = !member && !task.assignedToName;

    look.tags = task.effectiveTags;
    look.shownTags = task.effectiveTags.mid(0, 4);
    // With 6 tags the first four are shown and this reads "+2"; with exactly 4 it stays empty.
    if (task.effectiveTags.size() > 4) look.tagOverflow = QLatin1Char('+') + QString::number(task.effectiveTags.size() - 4);
    look.tagsBeside = wide && !task.effectiveTags.isEmpty();
    return look;
}
