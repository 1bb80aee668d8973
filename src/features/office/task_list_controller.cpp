/*
 * Carries out what the user does on a task list: it finds the task by id, starts the change and
 * hands the confirmed result to the owner's callback. Rows come from the model, with the
 * provider's cache as a second source. A status change runs as a coroutine that marks the task as
 * updating, awaits the service and clears the mark again. Changes from that path and from the
 * pickers meet in report(), and both are dropped once the page is no longer shown. The list itself
 * changes through setTasks() or the provider, not through report().
 */
#include "features/office/task_list_controller.h"

#include "app/app_services.h"
#include "routing/permission_utils.h"
#include "app/toast_queue.h"
#include "features/office/office_look.h"
#include "features/office/task_state_provider.h"
#include "models/task_visuals.h"
#include "services/task_service.h"
#include "theme/ui/icons.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "features/work_items/task_pickers_controller.h"

#include <QLoggingCategory>
#include <QVariantMap>

namespace {
Q_LOGGING_CATEGORY(lcOfficeTasks, "morvane.office")

const char* const kMenuWords[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"};
} // namespace

TaskListController::TaskListController(AppServices& services, TaskStateProvider& provider, Haptics& haptics,
                                       UpdateStatus updateStatus, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
    , m_haptics(haptics)
    , m_toasts(services.toasts())
    , m_updateStatus(updateStatus ? std::move(updateStatus)
                                  : UpdateStatus([&http = services.http(), cache = services.sharedPreferences(), clock = &services.clock()](QString status, QString id) {
                                        // The time is taken when a change is sent, not when the
                                        // controller is made. The HTTP client and the clock are
                                        // captured by reference and pointer, so they must outlive
                                        // this callback.
                                        return TaskService::updateTaskStatus(http, cache, std::move(status), std::move(id), clock->now());
                                    }))
    , m_rows(std::make_unique<TaskListModel>(provider, [&clock = services.clock()] { return clock.now(); }))
    , m_pickers(std::make_unique<TaskPickersController>(services.http(), services.clock(), services.toasts(), services.sharedPreferences(), [&services](const QString& key) {
          // The permission is looked up at the moment of asking, so a team context that changes
          // later is respected.
          return PermissionUtils::hasPermission(services.teamContext(), key);
      }))
{
    connect(m_pickers.get(), &TaskPickersController::taskUpdated, this, [this] {
        if (m_pageShown) report(m_pickers->task());
    });
}

TaskListController::~TaskListController()
{
    // The pickers are destroyed after this body has run, while the connection to them is still in
    // place. With the flag down, a signal from them at that point reports nothing to the owner.
    m_pageShown = false;
}

void TaskListController::setTasks(QList<Task> tasks)
{
    const bool wasEmpty = m_tasks.isEmpty();
    m_tasks = tasks;
    m_rows->setTasks(std::move(tasks));
    // The rows are already up to date when this is emitted, so a handler finds them matching the
    // new empty state.
    if (wasEmpty != m_tasks.isEmpty()) Q_EMIT emptyChanged();
}

void TaskListController::setMembers(QList<User> members)
{
    m_pickers->setAssignees(members);
    m_rows->setMembers(std::move(members));
}

void TaskListController::setWide(bool wide)
{
    if (m_wide == wide) return;
    m_wide = wide;
    m_rows->setWide(wide);
    Q_EMIT wideChanged();
}

// The pointer leads into the model's rows or the provider's cache and must not be kept: a rebuild
// of the rows can invalidate it. The cache is asked when the task has no row, as in a folded
// section. The result is null when neither knows the id.
const Task* TaskListController::shownTask(const QString& taskId) const
{
    const int row = m_rows->rowOf(taskId);
    if (row >= 0) return m_rows->taskAt(row);
    return m_provider.cachedTask(taskId);
}

void TaskListController::openTask(const QString& taskId)
{
    const Task* task = shownTask(taskId);
    if (task && onTaskTap) onTaskTap(*task);
}

void TaskListController::toggleSection(const QString& statusWord) { m_rows->toggleSection(statusWord); }

void TaskListController::toggleExpand(const QString& taskId)
{
    m_haptics.selectionTick();
    m_provider.toggle(taskId);
}

void TaskListController::toggleCompletion(const QString& taskId)
{
    const Task* task = shownTask(taskId);
    // A task whose change is still under way ignores further taps, so two requests for it cannot
    // overlap.
    if (!task || m_updating.contains(taskId)) return;
    const QString word = task->status.toUpper();
    m_haptics.lightImpact();
    // A blocked task is not completed from here; the tap gives its haptic tick and a hint to use
    // the badge.
    if (word == QLatin1String("BLOCKED")) {
        m_toasts.show(QStringLiteral("Change status from the badge to keep the blocker context"), {}, ToastVariant::info);
        return;
    }
    // COMPLETED goes back to PENDING, and the other statuses that get here, such as IN_PROGRESS or
    // CANCELLED, go to COMPLETED.
    detach(updateStatus(*task, word == QLatin1String("COMPLETED") ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED")),
           QStringLiteral("[TaskCard] toggle completion"));
}

QVariantList TaskListController::statusMenu(const QString& taskId, const QColor& secondary, const QColor& tertiary,
                                           const QColor& primaryText) const
{
    const Task* task = shownTask(taskId);
    // The menu does not offer CANCELLED, so for a cancelled task, as for an unknown id, no entry
    // is marked as current.
    const QString current = task ? task->status.toUpper() : QString();
    QVariantList items;
    for (const char* w : kMenuWords) {
        const QString word = QLatin1String(w);
        const bool isCurrent = word == current;
        const QColor tone = OfficeLook::toneColor(task_card::statusTone(word), secondary, tertiary, secondary);
        items.append(QVariantMap{{QStringLiteral("value"), word},
                                 {QStringLiteral("icon"), Icons::glyph(isCurrent ? QStringLiteral("check") : QStringLiteral("circle"))},
                                 {QStringLiteral("label"), task_visuals::formatTaskStatus(word)},
                                 {QStringLiteral("iconColor"), tone},
                                 {QStringLiteral("labelColor"), isCurrent ? tone : primaryText},
                                 {QStringLiteral("current"), isCurrent}});
    }
    return items;
}

void TaskListController::chooseStatus(const QString& taskId, const QString& word)
{
    const Task* task = shownTask(taskId);
    if (!task || m_updating.contains(taskId) || word.toUpper() == task->status.toUpper()) return;
    m_haptics.selectionTick();
    detach(updateStatus(*task, word), QStringLiteral("[TaskCard] status menu"));
}

// Both parameters are taken by value because the coroutine outlives the call. The caller's task
// usually lies in a model row, and setUpdating() rebuilds the rows before the first wait.
QCoro::Task<void> TaskListController::updateStatus(Task task, QString word)
{
    QPointer<TaskListController> self(this);
    // The mark is set before the await, which is what makes the check in toggleCompletion() and
    // chooseStatus() hold for the next tap.
    m_updating.insert(task.id);
    m_rows->setUpdating(m_updating);
    std::optional<Task> changed;
    bool failed = false;
    try {
        changed = co_await m_updateStatus(word, task.id);
    } catch (...) {
        qCDebug(lcOfficeTasks).noquote() << "Failed to update task status:" << describeException(std::current_exception());
        failed = true;
    }
    // The controller may have been destroyed during the wait, so no member may be touched before
    // this test.
    if (!self) co_return;
    // The mark is cleared before the page test, so success, failure and a hidden page all end it.
    m_updating.remove(task.id);
    m_rows->setUpdating(m_updating);
    if (!m_pageShown) co_return;
    // An answer without a task counts as a failure, just like an exception.
    if (failed || !changed) {
        m_toasts.show(QStringLiteral("Failed to update status"), {}, ToastVariant::error);
        co_return;
    }
    report(*changed);
}

void TaskListController::report(const Task& task)
{
    if (onTaskUpdated) onTaskUpdated(task);
}

void TaskListController::pickDueDate(const QString& taskId)
{
    const Task* task = shownTask(taskId);
    if (!task) return;
    // The task is set first because pickDueDate() takes no argument and has to know which task is
    // meant. pickAssignee() below keeps the same order.
    m_pickers->setTask(*task);
    m_pickers->pickDueDate();
}

void TaskListController::pickAssignee(const QString& taskId)
{
    const Task* task = shownTask(taskId);
    if (!task) return;
    m_pickers->setTask(*task);
    m_pickers->pickAssignee();
}
