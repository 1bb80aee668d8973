#pragma once

// The four small task choosers a task card, board card or task page opens: status, assignee, due
// date and dependency. Each shows its chooser through a TaskChooser, sends the change through
// TaskService, toasts a failure and completes with the updated task, or none when nothing
// changed. After every wait it checks that its page is still shown; when it is not, it stops
// with none and no toast, even if the server already took the change.

#include "models/task.h"
#include "models/user.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DioClient;

class Clock;
class ToastQueue;
class PreferenceStore;

// Shows a chooser and answers with what the user chose, or none when it was closed without a
// choice. The view side opens the popup, sheet or dialog; tests answer directly.
class TaskChooser {
public:
    virtual ~TaskChooser() = default;

    struct StatusRow {
        QString word;
        QString label;
        bool selected = false;
    };
    // A popup menu of rowWidth at the anchor, aligned with its start edge.
    virtual QCoro::Task<std::optional<QString>> chooseStatus(QString anchorKey, QList<StatusRow> rows, int rowWidth) = 0;

    struct AssigneeRow {
        QString id; // the user's id, or unassignAnswer for the "Unassigned" row
        QString initial;
        QString name;
        bool checked = false;
    };
    static constexpr const char* unassignAnswer = "__unassign__";
    virtual QCoro::Task<std::optional<QString>> chooseAssignee(QString title, QList<AssigneeRow> rows) = 0;

    struct DueDateAsk {
        QString title;
        QDate first;
        QDate last;
        QDate initial;
        std::optional<QString> clearLabel; // only when there is a date to clear
    };
    struct DueDateAnswer {
        bool cleared = false;
        QDate day; // the picked day, when not cleared
    };
    virtual QCoro::Task<std::optional<DueDateAnswer>> chooseDueDate(DueDateAsk ask) = 0;

    virtual QCoro::Task<std::optional<Task>> chooseDependency(QList<Task> candidates) = 0;
};

// The candidates of the dependency sheet: every task but this one, its held steps, the tasks it
// already waits on and those that wait on it (a link back would make the two wait on each other).
QList<Task> dependencyCandidates(const Task& task, const QList<Task>& all);

// The dependency sheet's search: titles and descriptions lower-cased once, then each query
// (trimmed, lower-cased) matched by containment; the candidates' order stays.
class TaskDependencyFilter {
public:
    explicit TaskDependencyFilter(const QList<Task>& candidates);
    QList<int> matches(const QString& query) const;
    // The same among `within`, the matches of an earlier query that the new one contains (a
    // keystroke that narrows the search): what the earlier query left out stays out.
    QList<int> matches(const QString& query, const QList<int>& within) const;

private:
    QStringList m_titles;
    QStringList m_descriptions;
};

class TaskPickers : public QObject {
    Q_OBJECT
public:
    using PermissionCheck = std::function<bool(const QString&)>;
    using PageShown = std::function<bool()>;
    // cache: the store whose data cache holds the task lists a change clears. permission: whether
    // the active team grants a key. The changes go through http, the root's client.
    TaskPickers(TaskChooser& chooser, DioClient& http, Clock& clock, ToastQueue& toasts, std::shared_ptr<PreferenceStore> cache, PageShown pageShown,
                PermissionCheck permission, QObject* parent = nullptr);

    QCoro::Task<std::optional<Task>> pickTaskStatus(QString anchorKey, Task task);
    QCoro::Task<std::optional<Task>> pickTaskAssignee(Task task, QList<User> users);
    QCoro::Task<std::optional<Task>> pickTaskDueDate(Task task);
    QCoro::Task<std::optional<Task>> pickTaskDependency(Task task);

    // The chooser rows, as the view shows them.
    static QList<TaskChooser::StatusRow> statusRows(const QString& current);
    static QList<TaskChooser::AssigneeRow> assigneeRows(const Task& task, const QList<User>& users);

private:
    bool shown() const { return m_pageShown ? m_pageShown() : true; }

    TaskChooser& m_chooser;
    DioClient& m_http;
    Clock& m_clock;
    ToastQueue& m_toasts;
    std::shared_ptr<PreferenceStore> m_cache;
    PageShown m_pageShown;
    PermissionCheck m_permission;
};
