#pragma once

// The shared wording and look rules of a task: its status label and tone, the overdue rule, the
// short due-date label and the tag colour. Pure: "now" and "today" are given.

#include "models/task.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The tone of a status; the two neutral tones are the theme's text colours.
enum class TaskStatusTone { green, blue, red, tertiary, secondary };

namespace task_visuals {

QString formatTaskStatus(const QString& status);
TaskStatusTone taskStatusTone(const QString& status);
// The fixed colour of a coloured tone; none for the two theme tones.
std::optional<QColor> toneColor(TaskStatusTone tone);
// Due before the local midnight that starts now's day, and neither done, cancelled nor stuck.
bool isTaskOverdue(const Task& task, const QDateTime& now);
// "Today", "Tomorrow", "Yesterday" or "14 Mar", counted in calendar days from today to the due
// date's own day; none without a date.
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& dueDate, const QDate& today);
// A palette colour chosen by a 32-bit FNV-1a hash of the tag's UTF-16 code units.
QColor tagColor(const QString& tag);
quint32 tagHash(const QString& tag);

} // namespace task_visuals
