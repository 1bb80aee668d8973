#pragma once

// What the task detail page shows, worked out from the task alone: the tones and labels of the
// meta strip, who a task reads as assigned to, the progress notes and the one-line summaries of
// the history. Pure: "today" and the signed-in user's id are given.

#include "models/task.h"
#include "models/user.h"
#include "theme/ui/kit_enums.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace task_detail {

// The kit's tones of the strip's chips.
ElegantTone::Value statusTone(const QString& status);
QString priorityLabel(const QString& priority);
ElegantTone::Value priorityTone(const QString& priority);

// "Yourself" for no assignee or the signed-in user, then the task's own name for the assignee,
// then the member's name (or e-mail), else "Assigned".
QString assigneeValueText(const Task& task, const QString& selfId, const QList<User>& members);

// The people the assignee sheet offers: the members in order, the signed-in user and any id
// seen before left out.
QList<User> assigneeCandidates(const QList<User>& members, const QString& selfId);

// The history entries that are progress notes, in the history's order.
QList<TaskHistoryEntry> progressNotes(const Task& task);
// A note's author: the trimmed user name, or "Someone".
QString actorOf(const TaskHistoryEntry& entry);

// Readers of a history entry's old and new values (a map or a text).
std::optional<QString> readStatus(const std::optional<Json>& value);
std::optional<QString> readAssigneeName(const std::optional<Json>& value);
std::optional<QDateTime> readDate(const std::optional<Json>& value);

// One line telling what the entry changed, e.g. "Alex Morgan changed the status to 'Stuck'".
QString summarize(const TaskHistoryEntry& entry, const QDate& today);

} // namespace task_detail
