#pragma once

// How the office's task lists choose, order and section their tasks, apart from any screen:
// the filter value, the sort and due-window choices, and the three pure list functions. "Now"
// is given by the caller (the injected clock), and the due windows are counted in local time.

#include "models/task.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// QML reads enumeration values only when they begin with a capital; the text forms keep the
// lower-case names ("TaskSortOption.dueDate").
namespace TaskSortOption {
Q_NAMESPACE
QML_ELEMENT
enum Value { DueDate, Priority, CreatedAt, Alphabetical };
Q_ENUM_NS(Value)
} // namespace TaskSortOption

namespace TaskDueDateFilter {
Q_NAMESPACE
QML_ELEMENT
enum Value { All, Overdue, Today, ThisWeek, Upcoming };
Q_ENUM_NS(Value)
} // namespace TaskDueDateFilter

namespace task_options {
QString label(TaskSortOption::Value option);     // "Due Date", "Priority", "Created", "A-Z"
QString label(TaskDueDateFilter::Value filter);  // "All", "Overdue", "Today", "This Week", "Upcoming"
QString textForm(TaskSortOption::Value option);  // "TaskSortOption.dueDate"
QString textForm(TaskDueDateFilter::Value filter);
inline constexpr TaskSortOption::Value sortOptions[] = {TaskSortOption::DueDate, TaskSortOption::Priority,
                                                        TaskSortOption::CreatedAt, TaskSortOption::Alphabetical};
inline constexpr TaskDueDateFilter::Value dueFilters[] = {TaskDueDateFilter::All, TaskDueDateFilter::Overdue,
                                                          TaskDueDateFilter::Today, TaskDueDateFilter::ThisWeek,
                                                          TaskDueDateFilter::Upcoming};
} // namespace task_options

// What the page keeps of the tasks: an immutable value; every field empty (or All) keeps all.
class TaskFilters {
public:
    TaskFilters() = default;
    // The one default the page starts with and every clearing puts back.
    static const TaskFilters& defaults();

    const QSet<QString>& statuses() const { return m_statuses; }     // upper-case words
    const QSet<QString>& priorities() const { return m_priorities; } // upper-case words
    const std::optional<QString>& assigneeId() const { return m_assigneeId; }
    TaskDueDateFilter::Value dueDateFilter() const { return m_due; }
    const QSet<QString>& tags() const { return m_tags; }

    struct Changes {
        std::optional<QSet<QString>> statuses{};
        std::optional<QSet<QString>> priorities{};
        std::optional<QString> assigneeId{}; // absent keeps the assignee
        bool clearAssignee = false;          // empties it, whatever assigneeId says
        std::optional<TaskDueDateFilter::Value> dueDateFilter{};
        std::optional<QSet<QString>> tags{};
    };
    TaskFilters copyWith(const Changes& changes) const;

    bool hasActiveFilters() const;
    bool operator==(const TaskFilters&) const = default;

private:
    QSet<QString> m_statuses;
    QSet<QString> m_priorities;
    std::optional<QString> m_assigneeId;
    TaskDueDateFilter::Value m_due = TaskDueDateFilter::All;
    QSet<QString> m_tags;
};

// One status section of the list.
struct TaskGroup {
    QString title; // the status label: "Stuck", "Working on it", "Not started", "Done", "Cancelled"
    QString statusWord; // the section's word: "BLOCKED", "IN_PROGRESS", "PENDING", "COMPLETED", "CANCELLED"
    QList<Task> tasks;  // by due date, earliest first, undated last
    bool isCompleted = false;
    bool isBlocked = false;
    bool isCancelled = false;
};

namespace task_lists {

// The local midnight that starts now's day, and the one that starts the coming Monday (the end
// of "This Week", excluded: on a Sunday the week still holds that whole day).
QDateTime startOfToday(const QDateTime& now);
QDateTime endOfWeek(const QDateTime& now);

bool passesDueWindow(const Task& task, TaskDueDateFilter::Value window, const QDateTime& now);
// The tasks that pass every test, in input order.
QList<Task> filterTasks(const QList<Task>& tasks, const TaskFilters& filters, const QDateTime& now);
// A stable sort; descending negates the whole comparison (undated first by due date, unknown
// priorities first by priority).
QList<Task> sortTasks(const QList<Task>& tasks, TaskSortOption::Value option, bool ascending);
// At most five sections in the fixed order (stuck, working, not started, done, cancelled),
// empty ones left out. "DONE" is filed with "COMPLETED", as its pill says "Done"; any other
// word goes under "Not started".
QList<TaskGroup> groupTasksByStatus(const QList<Task>& tasks);
// 3 for HIGH or URGENT, 2 for MEDIUM or NORMAL, 1 for LOW, else 0 (any letter case).
int priorityWeight(const QString& priority);

} // namespace task_lists
