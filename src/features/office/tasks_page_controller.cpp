/*
 * Loads tasks and members together, keeps them as the page's own copy, and derives from it the
 * filtered and sorted list that the list and board controllers both receive. A change of filter,
 * sort or single task goes through process(), which recomputes the whole derived list and emits
 * changed(). Loads are coroutines numbered by m_generation, so a newer load makes an older one
 * drop its result. A tapped task opens through a callback, and what it closes with is either put
 * into the copy or answered with a full refresh.
 */
#include "features/office/tasks_page_controller.h"

#include "app/app_services.h"
#include "models/task_visuals.h"
#include "features/office/task_detail_controller.h"
#include "services/task_service.h"
#include "services/team_service.h"
#include "state/screen_context_mixins.h"
#include "theme/screen_environment.h"
#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcTasksPage, "morvane.office.tasks")
}

// Members are built in the order the class declares them, so the provider exists before the list
// controller that takes a reference to it. The default fetchers capture the preferences and the
// clock, not this.
TasksPageController::TasksPageController(AppServices& services, Haptics& haptics, FetchTasks fetchTasks,
                                         FetchMembers fetchMembers, OpenForResult openTask,
                                         QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_fetchTasks(fetchTasks ? std::move(fetchTasks) : FetchTasks([cache = services.sharedPreferences(), clock = &services.clock()] { return TaskService::getAllUserTasks(cache, clock->now()); }))
    , m_fetchMembers(fetchMembers ? std::move(fetchMembers) : FetchMembers([cache = services.sharedPreferences(), clock = &services.clock()] { return TeamService::getTeamMembersAsUsers(cache, clock->now()); }))
    , m_openTask(std::move(openTask))
    , m_provider(std::make_unique<TaskStateProvider>(services.clock()))
    , m_list(std::make_unique<TaskListController>(services, *m_provider, haptics))
    , m_board(std::make_unique<TaskBoardController>(services, services.preferences()))
    , m_sheet(std::make_unique<TaskFilterSheetController>(TaskFilters::defaults(), TaskSortOption::DueDate, true,
                                                          QList<User>{}, QStringList{}))
{
    const auto changedTask = [this](const Task& task) { applyChangedTask(task); };
    const auto tapped = [this](const Task& task) {
        // Without an opener a tap does nothing.
        if (m_openTask) detach(openTaskDetail(QStringLiteral("/tasks/") + pathSegment(task.id)), QStringLiteral("[TasksPage] open task"));
    };
    m_list->onTaskUpdated = changedTask;
    m_list->onTaskTap = tapped;
    m_board->onStatusChanged = changedTask;
    m_board->onTaskTap = tapped;
    m_board->onRefresh = [this] { refresh(); };
    m_sheet->onFiltersChanged = [this](const TaskFilters& f) {
        m_filters = f;
        process();
    };
    m_sheet->onSortChanged = [this](TaskSortOption::Value o) {
        m_sort = o;
        process();
    };
    m_sheet->onSortDirectionChanged = [this](bool up) {
        m_ascending = up;
        process();
    };
    // Any stored word but "grid" counts as a choice of the list, whatever the width.
    if (const auto stored = services.preferences().getString(QLatin1String(viewModeKey)))
        m_boardChosen = *stored == QLatin1String("grid");
    m_snapshot = std::make_unique<ScreenContextRegistrar>(routedScreenEnvironment(services), [this] {
        return std::optional<ScreenSnapshot>(buildScreenSnapshot());
    });
    m_snapshot->start();
    // Loading comes last because the coroutine runs at once up to its first suspension, and may
    // already use the controllers wired above.
    reload();
}

TasksPageController::~TasksPageController()
{
    // The snapshot builder first, then the views' controllers before the cache they read.
    m_snapshot.reset();
    m_list.reset();
    m_board.reset();
}

PageView::State TasksPageController::view() const
{
    // Loading wins over an error and over rows already held, so a reload shows the loading state
    // even with tasks on hand.
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    // Emptiness is judged after filtering: ten loaded tasks that all fail the filter still give
    // Empty.
    return m_processed.isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

// A stored or toggled choice wins at any width; without one, 899 gives the list and 900 the board.
bool TasksPageController::showBoard() const { return m_boardChosen.value_or(m_windowWidth >= boardFrom); }

void TasksPageController::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_windowWidth, width)) return;
    m_windowWidth = width;
    Q_EMIT changed();
}

QString TasksPageController::summaryText() const
{
    // Two statuses and one priority read as "Status: 2 · Priority: 1". The sort choice adds no
    // part.
    QStringList parts;
    if (!m_filters.statuses().isEmpty()) parts << QStringLiteral("Status: %1").arg(m_filters.statuses().size());
    if (!m_filters.priorities().isEmpty()) parts << QStringLiteral("Priority: %1").arg(m_filters.priorities().size());
    if (m_filters.assigneeId()) parts << QStringLiteral("Assignee: 1");
    if (m_filters.dueDateFilter() != TaskDueDateFilter::All) parts << task_options::label(m_filters.dueDateFilter());
    return parts.join(QStringLiteral(" · "));
}

QString TasksPageController::emptyTitle() const
{
    return filtersActive() ? QStringLiteral("No matching tasks") : QStringLiteral("No tasks yet");
}

QString TasksPageController::emptyText() const
{
    return filtersActive() ? QStringLiteral("Try adjusting your filters") : QStringLiteral("Tasks will appear here when created");
}

QStringList TasksPageController::availableTags() const
{
    QHash<QString, int> counts;
    QStringList order;
    // The first sighting of a tag puts it into the order, so it is listed once while its count
    // keeps rising.
    for (const Task& task : m_tasks)
        for (const QString& tag : task.effectiveTags)
            if (counts[tag]++ == 0) order << tag;
    // Higher counts come first and ties go by text: "b" seen three times, "c" and "a" once each,
    // give b, a, c.
    std::stable_sort(order.begin(), order.end(), [&counts](const QString& a, const QString& b) {
        const int ca = counts.value(a), cb = counts.value(b);
        return ca != cb ? ca > cb : a < b;
    });
    return order;
}

void TasksPageController::process()
{
    // Both views get the same list whichever one is showing, so a switch of view needs no
    // recomputing. changed() must follow the new m_processed, since view() reads it.
    m_processed = task_lists::sortTasks(task_lists::filterTasks(m_tasks, m_filters, m_services.clock().now()), m_sort, m_ascending);
    m_list->setTasks(m_processed);
    m_board->setTasks(m_processed);
    Q_EMIT changed();
}

void TasksPageController::reload() { detach(load(), QStringLiteral("[TasksPage] load")); }

void TasksPageController::refresh()
{
    m_provider->reset();
    reload();
}

QCoro::Task<void> TasksPageController::load()
{
    QPointer<TasksPageController> self(this);
    // Each load takes the next number. If load 1 is still waiting when load 2 starts, m_generation
    // is 2, so load 1 leaves without touching the lists, the error or m_loading.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    qCInfo(lcTasksPage).noquote() << "📋 [TasksPage] Loading tasks and team members...";
    try {
        // Both calls are started before either is awaited, so the two requests overlap instead of
        // running one after the other.
        auto tasksCall = m_fetchTasks();
        auto membersCall = m_fetchMembers();
        const std::optional<QList<Task>> tasks = co_await std::move(tasksCall);
        const std::optional<QList<User>> members = co_await std::move(membersCall);
        // The page may have been destroyed during the awaits, so self is tested before
        // m_generation, a member, is read.
        if (!self || generation != m_generation) co_return;
        // No list is a failure to reach the tasks, never "no tasks"; no members is no members.
        if (!tasks) throw std::runtime_error("the task list could not be loaded");
        m_tasks = *tasks;
        m_members = members.value_or(QList<User>{});
        // Cleared before process(), whose changed() makes the page read view() again; still set,
        // it would keep the loading state on screen.
        m_loading = false;
        m_list->setMembers(m_members);
        m_board->setMembers(m_members);
        m_provider->cacheTasks(m_tasks);
        process();
        qCInfo(lcTasksPage).noquote() << "📋 [TasksPage] Loaded" << m_tasks.size() << "tasks and" << m_members.size()
                                      << "team members";
    } catch (...) {
        qCInfo(lcTasksPage).noquote() << "❌ [TasksPage] Error loading data:" << describeException(std::current_exception());
        // A failure can also arrive after the page has gone or a newer load has begun, so the same
        // test guards the writes here. Tasks from an earlier load stay in m_tasks behind the
        // error.
        if (!self || generation != m_generation) co_return;
        m_error = QStringLiteral("Failed to load tasks");
        m_loading = false;
        Q_EMIT changed();
    }
}

QCoro::Task<void> TasksPageController::openTaskDetail(QString location)
{
    QPointer<TasksPageController> self(this);
    const QVariant result = co_await m_openTask(location);
    if (!self) co_return;
    // A ClosedTaskDetail carries its task, so one row is replaced without a request. Any other
    // result, an empty QVariant included, does not tell what changed, hence the full refresh.
    if (result.canConvert<ClosedTaskDetail>()) applyChangedTask(result.value<ClosedTaskDetail>().task);
    else refresh();
}

void TasksPageController::toggleViewMode()
{
    // The new choice is the opposite of what shows now, even when only the width decided it: at
    // 1000 with nothing chosen, the first press stores "list".
    const bool board = !showBoard();
    m_boardChosen = board;
    Q_EMIT changed();
    m_services.preferences().setString(QLatin1String(viewModeKey), board ? QStringLiteral("grid") : QStringLiteral("list"));
}

void TasksPageController::prepareFilterSheet()
{
    m_sheet->reset(m_filters, m_sort, m_ascending, m_members, availableTags());
}

void TasksPageController::clearFilters()
{
    // Sort and direction stay as they are, so filterDot can remain on after a clear.
    m_filters = TaskFilters::defaults();
    process();
}

void TasksPageController::applyChangedTask(const Task& task)
{
    const auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&task](const Task& t) { return t.id == task.id; });
    // A task whose id is not loaded adds no row, though it still goes into the cache. process()
    // filters again afterwards, so a changed task may leave the views.
    if (it != m_tasks.end()) *it = task;
    m_provider->cacheTask(task);
    process();
}

ScreenSnapshot TasksPageController::buildScreenSnapshot() const
{
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("tasks.list");
    snapshot.capturedAt = m_services.clock().now().toUTC().toString(Qt::ISODateWithMs);
    ScreenSnapshotModule module;
    module.title = QStringLiteral("Tasks");
    if (m_processed.isEmpty()) {
        module.moduleId = QStringLiteral("tasks.empty");
        module.summary = QStringLiteral("No tasks yet.");
    } else {
        module.moduleId = QStringLiteral("tasks.list");
        module.itemCount = m_processed.size();
        QStringList labels;
        QHash<QString, int> counts;
        Json entries = Json::array();
        for (const Task& task : m_processed) {
            const QString label = task_visuals::formatTaskStatus(task.status);
            // The labels keep the order of first appearance, which the hash does not: statuses A,
            // B, A are summed up as "2 A, 1 B".
            if (counts[label]++ == 0) labels << label;
            Json entry = Json::object();
            entry["id"] = task.id.toStdString();
            entry["title"] = task.title.toStdString();
            entry["status"] = task.status.toStdString();
            // An unset assignee or due date leaves its key out instead of writing a null.
            if (task.assignedToName && !task.assignedToName->isEmpty()) entry["assignedTo"] = task.assignedToName->toStdString();
            if (task.dueDate) entry["dueDate"] = task.dueDate->toString(Qt::ISODateWithMs).toStdString();
            entries.push_back(std::move(entry));
        }
        QStringList parts;
        for (const QString& label : labels) parts << QStringLiteral("%1 %2").arg(counts.value(label)).arg(label);
        module.summary = parts.join(QStringLiteral(", "));
        module.envelope = Json::object();
        module.envelope["tasks"] = std::move(entries);
    }
    snapshot.modules = {module};
    return snapshot;
}
