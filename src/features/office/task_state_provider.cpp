/*
 * Keeps tasks, fetched children and the expanded and loading marks in hashes and sets keyed by
 * task id, and emits changed when they are altered. Expanding a task marks it first and then
 * awaits loadChildren if no children are cached. The fetch itself is a function given at
 * construction, so the cache does not depend on where children come from.
 */
#include "features/office/task_state_provider.h"

#include "services/task_service.h"
#include "net/dio_client.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

// An empty function is replaced by one that yields no children, so loadChildren can call m_fetch
// without a check.
TaskStateProvider::TaskStateProvider(FetchChildren fetch, QObject* parent)
    : QObject(parent)
    , m_fetch(fetch ? std::move(fetch) : FetchChildren([](QString) -> QCoro::Task<QList<Task>> { co_return QList<Task>{}; }))
{
}

TaskStateProvider::FetchChildren TaskStateProvider::childrenFrom(DioClient& http)
{
    // The client is captured by reference and must outlive the function; the clock is read anew at
    // each fetch.
    return [&http, clock = http.sharedClock()](QString id) { return TaskService::fetchChildren(http, std::move(id), clock->now()); };
}

void TaskStateProvider::cacheTasks(const QList<Task>& tasks)
{
    for (const Task& task : tasks) m_tasks.insert(task.id, task);
    Q_EMIT changed();
}

void TaskStateProvider::cacheTask(const Task& task)
{
    m_tasks.insert(task.id, task);
    for (const Task& child : task.childTasks) m_tasks.insert(child.id, child);
    Q_EMIT changed();
}

std::optional<Task> TaskStateProvider::getCachedTask(const QString& id) const
{
    const auto it = m_tasks.constFind(id);
    if (it == m_tasks.constEnd()) return std::nullopt;
    return *it;
}

const Task* TaskStateProvider::cachedTask(const QString& id) const
{
    // The pointer leads into the hash itself, so it must not be kept across a change to the cache
    // or a co_await.
    const auto it = m_tasks.constFind(id);
    return it == m_tasks.constEnd() ? nullptr : &*it;
}

std::optional<QList<Task>> TaskStateProvider::getCachedChildren(const QString& id) const
{
    const auto it = m_children.constFind(id);
    if (it == m_children.constEnd()) return std::nullopt;
    return *it;
}

const QList<Task>* TaskStateProvider::cachedChildren(const QString& id) const
{
    const auto it = m_children.constFind(id);
    return it == m_children.constEnd() ? nullptr : &*it;
}

QCoro::Task<void> TaskStateProvider::toggleExpanded(QString id)
{
    // remove tells whether the id was there, so one call both tests and collapses. The cached
    // children stay for the next expansion.
    if (m_expanded.remove(id)) {
        Q_EMIT changed();
        co_return;
    }
    m_expanded.insert(id);
    Q_EMIT changed();
    if (!m_children.contains(id)) co_await loadChildren(id);
}

QCoro::Task<QList<Task>> TaskStateProvider::loadChildren(QString id)
{
    if (m_loading.contains(id)) co_return m_children.value(id);
    m_loading.insert(id);
    Q_EMIT changed();
    // The provider may be destroyed while the fetch is awaited, so members are touched afterwards
    // only if this pointer still holds.
    QPointer<TaskStateProvider> self(this);
    QList<Task> children;
    try {
        children = co_await m_fetch(id);
    } catch (...) {
        // No entry is made in m_children on failure, so a later expansion fetches again.
        if (self) {
            m_loading.remove(id);
            Q_EMIT changed();
        }
        throw;
    }
    if (!self) co_return children;
    m_children.insert(id, children);
    for (const Task& child : children) m_tasks.insert(child.id, child);
    // Looked up after the inserts above, because an insert may rehash and make an earlier iterator
    // invalid.
    const auto parent = m_tasks.find(id);
    if (parent != m_tasks.end() && parent->childCount != children.size())
        *parent = parent->copyWith({.childCount = int(children.size())});
    m_loading.remove(id);
    Q_EMIT changed();
    co_return children;
}

void TaskStateProvider::toggle(const QString& id)
{
    detach(toggleExpanded(id), QStringLiteral("[TaskStateProvider] toggleExpanded"));
}

void TaskStateProvider::reset()
{
    m_tasks.clear();
    m_expanded.clear();
    m_children.clear();
    m_loading.clear();
    Q_EMIT changed();
}
