/*
 * Lets the user change a task's status, assignee, due date or dependencies, one question at a
 * time. Each pick method asks through the chooser, sends the answer with TaskService and returns
 * the updated task; it returns nothing when the user backed out, the answer changes nothing or the
 * request failed. After each wait it checks that the object is alive and shown() still holds, and
 * otherwise ends silently. The candidate list and its text filter are plain helpers without any
 * waiting.
 */
#include "features/work_items/task_pickers.h"

#include "app/toast_queue.h"
#include "models/task_visuals.h"
#include "routing/permission_utils.h"
#include "services/task_service.h"
#include "utils/clock.h"

#include <QPointer>
#include <QSet>

// Leaves out the task itself, its steps and whatever it is directly linked to in either direction,
// keeping the order of the rest. With step B, a dependency on C and D blocked by it, task A is
// offered only E out of A to E.
QList<Task> dependencyCandidates(const Task& task, const QList<Task>& all)
{
    QSet<QString> excluded{task.id};
    for (const Task& step : task.childTasks) excluded.insert(step.id);
    for (const TaskRef& ref : task.dependsOn) excluded.insert(ref.id);
    for (const TaskRef& ref : task.blocking) excluded.insert(ref.id);
    QList<Task> out;
    for (const Task& candidate : all) {
        if (!excluded.contains(candidate.id)) out.append(candidate);
    }
    return out;
}

// Lowercases the texts once, so that a search need not do it for each candidate again. Both lists
// hold one entry per candidate in the same order, so one index fits both of them and the
// candidates.
TaskDependencyFilter::TaskDependencyFilter(const QList<Task>& candidates)
{
    m_titles.reserve(candidates.size());
    m_descriptions.reserve(candidates.size());
    for (const Task& t : candidates) {
        m_titles.append(t.title.toLower());
        // A missing description is stored as an empty text, which keeps the two lists aligned.
        m_descriptions.append(t.description.value_or(QString()).toLower());
    }
}

// Returns positions in the constructor's list, not tasks. A blank query matches everything: for
// three candidates "  " gives 0, 1, 2.
QList<int> TaskDependencyFilter::matches(const QString& query) const
{
    const QString q = query.trimmed().toLower();
    QList<int> out;
    out.reserve(m_titles.size());
    for (int i = 0; i < m_titles.size(); ++i) {
        if (q.isEmpty() || m_titles[i].contains(q) || m_descriptions[i].contains(q)) out.append(i);
    }
    return out;
}

// Narrows an earlier result without searching the rest. That suits a query that grew, as from "re"
// to "rep", since a text with "rep" also has "re"; a shortened query needs the full search. The
// positions must come from this same filter, because they are used as indexes unchecked.
QList<int> TaskDependencyFilter::matches(const QString& query, const QList<int>& within) const
{
    const QString q = query.trimmed().toLower();
    // A blank query disregards the earlier result and brings back all candidates.
    if (q.isEmpty()) return matches(q);
    QList<int> out;
    out.reserve(within.size());
    for (int i : within) {
        if (m_titles[i].contains(q) || m_descriptions[i].contains(q)) out.append(i);
    }
    return out;
}

TaskPickers::TaskPickers(TaskChooser& chooser, DioClient& http, Clock& clock, ToastQueue& toasts, std::shared_ptr<PreferenceStore> cache,
                         PageShown pageShown, PermissionCheck permission, QObject* parent)
    : QObject(parent)
    , m_chooser(chooser)
    , m_http(http)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_cache(std::move(cache))
    , m_pageShown(std::move(pageShown))
    , m_permission(std::move(permission))
{
}

// Case does not matter: "in_progress" marks the IN_PROGRESS row. A status outside the listed words
// marks none.
QList<TaskChooser::StatusRow> TaskPickers::statusRows(const QString& current)
{
    const QString upper = current.toUpper();
    QList<TaskChooser::StatusRow> rows;
    for (const char* word : {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"}) {
        const QString w = QString::fromLatin1(word);
        rows.append({w, task_visuals::formatTaskStatus(w), w == upper});
    }
    return rows;
}

QList<TaskChooser::AssigneeRow> TaskPickers::assigneeRows(const Task& task, const QList<User>& users)
{
    QList<TaskChooser::AssigneeRow> rows;
    // This row carries a reserved answer where the others carry a user id; pickTaskAssignee()
    // recognises it by that.
    rows.append({QString::fromLatin1(TaskChooser::unassignAnswer), QString(), QStringLiteral("Unassigned"), false});
    for (const User& user : users) {
        const QString name = user.name.value_or(QString());
        // The user "maria" gets the initial "M"; one without a name gets "?" and "Unknown".
        rows.append({user.id, name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(),
                     name.isEmpty() ? QStringLiteral("Unknown") : name, task.assignedTo && *task.assignedTo == user.id});
    }
    return rows;
}

// The task is the coroutine's own copy, since it is read again after the user has answered.
QCoro::Task<std::optional<Task>> TaskPickers::pickTaskStatus(QString anchorKey, Task task)
{
    QPointer<TaskPickers> self(this);
    auto choosing = m_chooser.chooseStatus(anchorKey, statusRows(task.status), 220);
    const std::optional<QString> picked = co_await std::move(choosing);
    // self comes first, because shown() must not be called on a destroyed object.
    if (!self || !shown() || !picked) co_return std::nullopt;
    // Picking the present status sends no request, even if the two differ in case.
    if (picked->toUpper() == task.status.toUpper()) co_return std::nullopt;
    auto sending = TaskService::updateTaskStatus(m_http, m_cache, *picked, task.id, m_clock.now());
    std::optional<Task> updated = co_await std::move(sending);
    if (!self || !shown()) co_return std::nullopt;
    if (!updated) m_toasts.show(QStringLiteral("Could not change status"), {}, ToastVariant::error);
    co_return updated;
}

QCoro::Task<std::optional<Task>> TaskPickers::pickTaskAssignee(Task task, QList<User> users)
{
    QPointer<TaskPickers> self(this);
    // The permission is asked at each pick and before the chooser opens, so a user without it
    // never sees the question.
    if (!m_permission(QStringLiteral("task_management"))) {
        m_toasts.show(QStringLiteral("You don't have permission to reassign tasks"), {}, ToastVariant::error);
        co_return std::nullopt;
    }
    auto choosing = m_chooser.chooseAssignee(QStringLiteral("Assign to"), assigneeRows(task, users));
    const std::optional<QString> answer = co_await std::move(choosing);
    if (!self || !shown() || !answer) co_return std::nullopt;
    const bool unassign = *answer == QLatin1String(TaskChooser::unassignAnswer);
    // This and the next line drop answers that would change nothing: unassigning a task nobody
    // has, or picking its present assignee.
    if (unassign && !task.assignedTo) co_return std::nullopt;
    if (!unassign && task.assignedTo && *answer == *task.assignedTo) co_return std::nullopt;
    TaskUpdate update;
    // Unassigning is sent as an empty text set in the update, not by leaving the field alone.
    update.assignedTo = unassign ? QString() : *answer;
    auto sending = TaskService::updateTask(m_http, m_cache, task.id, update, m_clock.now());
    std::optional<Task> updated = co_await std::move(sending);
    if (!self || !shown()) co_return std::nullopt;
    if (!updated) m_toasts.show(QStringLiteral("Could not change the assignee"), {}, ToastVariant::error);
    else m_toasts.show(unassign ? QStringLiteral("Task unassigned") : QStringLiteral("Task reassigned"), {}, ToastVariant::success);
    co_return updated;
}

QCoro::Task<std::optional<Task>> TaskPickers::pickTaskDueDate(Task task)
{
    QPointer<TaskPickers> self(this);
    const QDateTime now = m_clock.now().toLocalTime();
    TaskChooser::DueDateAsk ask;
    ask.title = QStringLiteral("Pick a due date");
    // The range is reckoned in seconds: 31536000 is 365 days back and 157680000 is 1825 days, or
    // five times 365, ahead. Leap days are not made up for, so the ends can miss the same calendar
    // date.
    ask.first = now.addSecs(-31536000).date();
    ask.last = now.addSecs(157680000).date();
    ask.initial = task.dueDate ? task.dueDate->date() : now.date();
    // Clearing is offered only when there is a due date to clear.
    if (task.dueDate) ask.clearLabel = QStringLiteral("Clear due date");
    auto choosing = m_chooser.chooseDueDate(ask);
    const std::optional<TaskChooser::DueDateAnswer> answer = co_await std::move(choosing);
    if (!self || !shown() || !answer) co_return std::nullopt;
    TaskUpdate update;
    // Clearing has a flag of its own; dueDate stays unset in that case.
    if (answer->cleared) update.clearDueDate = true;
    // Noon UTC keeps the picked day the same in every zone within twelve hours of UTC.
    else update.dueDate = QDateTime(answer->day, QTime(12, 0), Qt::UTC);
    auto sending = TaskService::updateTask(m_http, m_cache, task.id, update, m_clock.now());
    std::optional<Task> updated = co_await std::move(sending);
    if (!self || !shown()) co_return std::nullopt;
    if (!updated) m_toasts.show(answer->cleared ? QStringLiteral("Could not clear due date") : QStringLiteral("Could not set due date"), {}, ToastVariant::error);
    co_return updated;
}

QCoro::Task<std::optional<Task>> TaskPickers::pickTaskDependency(Task task)
{
    QPointer<TaskPickers> self(this);
    auto reading = TaskService::getAllUserTasks(m_http, m_cache, m_clock.now());
    const std::optional<QList<Task>> all = co_await std::move(reading);
    if (!self || !shown()) co_return std::nullopt;
    // A failed read and a list without candidates are told apart, each with its own message, and
    // neither opens the chooser.
    if (!all) {
        m_toasts.show(QStringLiteral("Couldn't load your tasks"), {}, ToastVariant::error);
        co_return std::nullopt;
    }
    const QList<Task> candidates = dependencyCandidates(task, *all);
    if (candidates.isEmpty()) {
        m_toasts.show(QStringLiteral("No other tasks to link"), {}, ToastVariant::error);
        co_return std::nullopt;
    }
    auto choosing = m_chooser.chooseDependency(candidates);
    const std::optional<Task> picked = co_await std::move(choosing);
    if (!self || !shown() || !picked) co_return std::nullopt;
    // The picked task's id goes before the edited task's. Both are plain strings, so the compiler
    // would not notice a swap.
    auto sending = TaskService::addDependency(m_http, m_cache, picked->id, task.id, m_clock.now());
    std::optional<Task> updated = co_await std::move(sending);
    if (!self || !shown()) co_return std::nullopt;
    if (!updated) m_toasts.show(QStringLiteral("Couldn't add the dependency"), {}, ToastVariant::error);
    co_return updated;
}
