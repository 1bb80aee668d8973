#pragma once

// The tasks page's cache, shared with its list: the freshest copy of each task, the children
// fetched for each parent, which tasks are expanded and which are fetching their children.
// Listeners hear `changed` once after each change. One lives per open tasks page; a reload
// resets it, so expanded tasks collapse and children are fetched again.
//
// Two expansions of one task never fetch its children twice: while a fetch runs, a second
// loadChildren answers what is cached (or nothing) without a request.

#include "models/task.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class DioClient;

class TaskStateProvider : public QObject {
    Q_OBJECT
public:
    using FetchChildren = std::function<QCoro::Task<QList<Task>>(QString parentId)>;

    // fetch: the children of one task (none: every task has none).
    explicit TaskStateProvider(FetchChildren fetch = {}, QObject* parent = nullptr);
    // The task service's children read through http, the root's client, which outlives the
    // provider, at the time of the client's clock (the root's).
    static FetchChildren childrenFrom(DioClient& http);

    void cacheTasks(const QList<Task>& tasks);
    // The task and each of its childTasks.
    void cacheTask(const Task& task);
    std::optional<Task> getCachedTask(const QString& id) const;
    const Task* cachedTask(const QString& id) const;
    bool isExpanded(const QString& id) const { return m_expanded.contains(id); }
    // Absent when never fetched (as opposed to fetched and empty).
    std::optional<QList<Task>> getCachedChildren(const QString& id) const;
    const QList<Task>* cachedChildren(const QString& id) const;
    bool isLoadingChildren(const QString& id) const { return m_loading.contains(id); }

    // Collapses, or expands and fetches the children when they were never fetched. An error of
    // the fetch passes on.
    QCoro::Task<void> toggleExpanded(QString id);
    // Fetches and caches the children; the parent's childCount follows what came. The loading
    // mark is cleared also when the fetch raises, which then passes on.
    QCoro::Task<QList<Task>> loadChildren(QString id);
    // The view's tap: toggleExpanded with its failure logged.
    Q_INVOKABLE void toggle(const QString& id);
    void reset();

Q_SIGNALS:
    void changed();

private:
    FetchChildren m_fetch;
    QHash<QString, Task> m_tasks;
    QSet<QString> m_expanded;
    QHash<QString, QList<Task>> m_children;
    QSet<QString> m_loading;
};
