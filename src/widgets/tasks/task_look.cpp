/*
 * Passes status and tag styling on to task_visuals and itself decides only the theme colour of a
 * status without a fixed one and the split of tags into shown and counted.
 */
#include "widgets/tasks/task_look.h"

#include "models/task_visuals.h"

QColor TaskLook::statusColor(const QString& status, const QColor& secondary, const QColor& tertiary)
{
    const TaskStatusTone tone = task_visuals::taskStatusTone(status);
    if (const std::optional<QColor> fixed = task_visuals::toneColor(tone)) return *fixed;
    return tone == TaskStatusTone::tertiary ? tertiary : secondary;
}

QString TaskLook::statusLabel(const QString& status) { return task_visuals::formatTaskStatus(status); }

QColor TaskLook::tagColor(const QString& tag) { return task_visuals::tagColor(tag); }

QStringList TaskLook::shownTags(const QStringList& tags, int most) { return tags.mid(0, qMax(0, most)); }

QString TaskLook::overflowLabel(const QStringList& tags, int most)
{
    // Clamped as in shownTags(): 5 tags with most 3 give "+2", with most -1 "+5".
    const qsizetype hidden = tags.size() - qMax(0, most);
    return hidden > 0 ? QStringLiteral("+") + QString::number(hidden) : QString();
}
