#pragma once

// "/tasks": every task the user can see with the team's members, the filter and sort choices
// kept while the page is open, and the tasks as the grouped list or the board. The view choice
// is the one thing stored ("tasks_view_mode": "grid" or "list"); without it the window's width
// decides (the board from 900). Tasks that come back changed from a card or a picker replace
// their row and go into the page's cache.

#include "features/office/haptics.h"
#include "features/office/task_board.h"
#include "features/office/task_filter_sheet.h"
#include "features/office/task_list_controller.h"
#include "features/office/task_sort_options.h"
#include "features/office/task_state_provider.h"
#include "models/screen_snapshot.h"
#include "models/task.h"
#include "models/user.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class ScreenContextRegistrar;

class TasksPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(TaskListController* list READ list CONSTANT)
    Q_PROPERTY(TaskBoardController* board READ board CONSTANT)
    Q_PROPERTY(TaskFilterSheetController* filterSheet READ filterSheet CONSTANT)
    Q_PROPERTY(bool showBoard READ showBoard NOTIFY changed)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool filtersActive READ filtersActive NOTIFY changed)
    Q_PROPERTY(bool filterDot READ filterDot NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString viewSwitchTip READ viewSwitchTip NOTIFY changed)
public:
    using FetchTasks = std::function<QCoro::Task<std::optional<QList<Task>>>()>;
    using FetchMembers = std::function<QCoro::Task<std::optional<QList<User>>>()>;
    static constexpr const char* viewModeKey = "tasks_view_mode";
    static constexpr double boardFrom = 900;

    // Opens a location over the page and completes with what that page closed with.
    using OpenForResult = std::function<QCoro::Task<QVariant>(QString location)>;

    // fetchTasks: the task service's list by default; fetchMembers: the team's members by
    // default. openTask: where a tapped task opens (its detail route); a Task it closes with
    // replaces its row, anything else reloads the page.
    TasksPageController(AppServices& services, Haptics& haptics, FetchTasks fetchTasks = {}, FetchMembers fetchMembers = {},
                        OpenForResult openTask = {}, QObject* parent = nullptr);
    ~TasksPageController() override;

    PageView::State view() const;
    TaskListController* list() { return m_list.get(); }
    TaskBoardController* board() { return m_board.get(); }
    TaskFilterSheetController* filterSheet() { return m_sheet.get(); }
    bool showBoard() const;
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    bool filtersActive() const { return m_filters.hasActiveFilters(); }
    bool filterDot() const { return m_filters.hasActiveFilters() || m_sort != TaskSortOption::DueDate; }
    QString summaryText() const;
    QString emptyTitle() const;
    QString emptyText() const;
    QString errorText() const { return m_error; }
    QString viewSwitchTip() const { return showBoard() ? QStringLiteral("Switch to list") : QStringLiteral("Switch to board"); }

    const QList<Task>& tasks() const { return m_tasks; }
    const QList<Task>& processedTasks() const { return m_processed; }
    const TaskFilters& filters() const { return m_filters; }
    TaskStateProvider& provider() { return *m_provider; }
    // Every effective tag of the loaded tasks, the most used first, then by text.
    QStringList availableTags() const;

    Q_INVOKABLE void reload();
    // Pull to refresh: the cache emptied (expanded tasks collapse), then a load.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleViewMode();
    // The sheet's working copy set from the page's values; the view opens the sheet.
    Q_INVOKABLE void prepareFilterSheet();
    Q_INVOKABLE void clearFilters();
    // A changed task in place of the loaded one with its id, and in the cache.
    void applyChangedTask(const Task& task);
    // What the assistant is told is on screen: the shown tasks, counted by status label.
    ScreenSnapshot buildScreenSnapshot() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> openTaskDetail(QString location);
    void process();

    AppServices& m_services;
    FetchTasks m_fetchTasks;
    FetchMembers m_fetchMembers;
    OpenForResult m_openTask;
    std::unique_ptr<TaskStateProvider> m_provider;
    std::unique_ptr<TaskListController> m_list;
    std::unique_ptr<TaskBoardController> m_board;
    std::unique_ptr<TaskFilterSheetController> m_sheet;
    std::unique_ptr<ScreenContextRegistrar> m_snapshot;
    QList<Task> m_tasks;
    QList<User> m_members;
    QList<Task> m_processed;
    TaskFilters m_filters;
    TaskSortOption::Value m_sort = TaskSortOption::DueDate;
    bool m_ascending = true;
    std::optional<bool> m_boardChosen;
    double m_windowWidth = 0;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
};
