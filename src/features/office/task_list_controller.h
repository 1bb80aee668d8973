#pragma once

// What the task list and its cards do: the rows (TaskListModel), a card's tick and status menu
// sent through the task service with the card's updating mark, the due-date and assignee
// pickers of the task layer, and every change reported through taskUpdated. The card keeps no
// copy of its task: the owner applies what taskUpdated gives and the rows follow the provider.
//
// A status change the server does not confirm changes nothing: the card keeps the task it was
// given, nothing is reported and "Failed to update status" is shown.

#include "features/office/haptics.h"
#include "features/office/task_list_model.h"
#include "models/task.h"
#include "models/user.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class ToastQueue;
class TaskPickersController;
class TaskStateProvider;

class TaskListController : public QObject {
    Q_MOC_INCLUDE("features/work_items/task_pickers_controller.h")
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tasks page")
    Q_PROPERTY(TaskListModel* rows READ rows CONSTANT)
    Q_PROPERTY(TaskPickersController* pickers READ pickers CONSTANT)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
public:
    using UpdateStatus = std::function<QCoro::Task<std::optional<Task>>(QString status, QString taskId)>;

    // updateStatus: the task service's by default.
    TaskListController(AppServices& services, TaskStateProvider& provider, Haptics& haptics,
                       UpdateStatus updateStatus = {}, QObject* parent = nullptr);
    ~TaskListController() override;

    void setTasks(QList<Task> tasks);
    void setMembers(QList<User> members);

    TaskListModel* rows() { return m_rows.get(); }
    TaskPickersController* pickers() { return m_pickers.get(); }
    bool wide() const { return m_wide; }
    void setWide(bool wide);
    bool empty() const { return m_tasks.isEmpty(); }

    // The view's input, by task id (the row's own copy).
    Q_INVOKABLE void openTask(const QString& taskId);
    Q_INVOKABLE void toggleSection(const QString& statusWord);
    Q_INVOKABLE void toggleExpand(const QString& taskId);
    Q_INVOKABLE void toggleCompletion(const QString& taskId);
    // The status menu's rows for a task in the fixed order, as the kit's popup menu takes them:
    // {value, icon, label, iconColor, labelColor}, with `current` marking the present status
    // (emphasised in its colour, with a check mark). The theme colours are the view's.
    Q_INVOKABLE QVariantList statusMenu(const QString& taskId, const QColor& secondary, const QColor& tertiary,
                                        const QColor& primaryText) const;
    // The menu closed with a word; the present status (any case) changes nothing.
    Q_INVOKABLE void chooseStatus(const QString& taskId, const QString& word);
    Q_INVOKABLE void pickDueDate(const QString& taskId);
    Q_INVOKABLE void pickAssignee(const QString& taskId);
    Q_INVOKABLE bool isUpdating(const QString& taskId) const { return m_updating.contains(taskId); }

    // Whether the page is still shown; a late answer for a gone page only ends its mark.
    void setPageShown(bool shown) { m_pageShown = shown; }

    // The owner's actions: every change a card made, and a tap on a card.
    std::function<void(const Task&)> onTaskUpdated;
    std::function<void(const Task&)> onTaskTap;

Q_SIGNALS:
    void wideChanged();
    void emptyChanged();

private:
    QCoro::Task<void> updateStatus(Task task, QString word);
    void report(const Task& task);
    const Task* shownTask(const QString& taskId) const;

    TaskStateProvider& m_provider;
    Haptics& m_haptics;
    ToastQueue& m_toasts;
    UpdateStatus m_updateStatus;
    std::unique_ptr<TaskListModel> m_rows;
    std::unique_ptr<TaskPickersController> m_pickers;
    QList<Task> m_tasks;
    QSet<QString> m_updating;
    bool m_wide = false;
    bool m_pageShown = true;
};
