#pragma once

// What a task card, board card or task page puts in QML to change one property of its task
// through a chooser. The page gives it the task (setTask) and, for the assignee sheet, the
// people to offer (setAssignees); a pick* call opens its chooser through TaskChoosers.qml, and
// once the server took the change `task` is the updated task and `taskUpdated` tells the page.
//
// It is the chooser of its TaskPickers: `chooser` names the one to show with its rows in the
// properties below, and the view answers with one answer* call, or dismiss() when the user
// closed it without a choice. The page counts as shown while `pageShown` holds and the
// controller lives: a pick whose page closed (or whose controller went) ends with nothing and
// no toast.

#include "features/work_items/task_pickers.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

#include <memory>

class DioClient;

// The dependency sheet's rows: the candidates that match the query, in the list's order.
class TaskDependencyListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pickers controller makes the dependency rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    enum Role { TaskIdRole = Qt::UserRole + 1, TitleRole, StatusRole, DueLabelRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New candidates, with an empty query; the due labels counted from `today`.
    void reset(QList<Task> candidates, const QDate& today);
    // Each keystroke: the field's text; rows change only when the matches do.
    Q_INVOKABLE void setQuery(const QString& text);
    int count() const { return int(m_shown.size()); }
    QString query() const { return m_query; }
    // The candidate a shown row stands for; none out of range.
    std::optional<Task> taskAt(int row) const;

Q_SIGNALS:
    void countChanged();
    void queryChanged();

private:
    QList<Task> m_candidates;
    QStringList m_dueLabels;
    std::unique_ptr<TaskDependencyFilter> m_filter;
    QList<int> m_shown; // indexes into m_candidates
    QString m_query;
};

class TaskPickersController : public QObject, private TaskChooser {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that holds the task")
    Q_PROPERTY(Chooser chooser READ chooser NOTIFY chooserChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
    Q_PROPERTY(QString taskId READ taskId NOTIFY taskChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString status READ status NOTIFY taskChanged)
    Q_PROPERTY(QString dueLabel READ dueLabel NOTIFY taskChanged)
    Q_PROPERTY(QQuickItem* statusAnchor READ statusAnchor NOTIFY askChanged)
    Q_PROPERTY(QVariantList statusItems READ statusItems NOTIFY askChanged)
    Q_PROPERTY(int statusMenuWidth READ statusMenuWidth NOTIFY askChanged)
    Q_PROPERTY(QString assigneeTitle READ assigneeTitle NOTIFY askChanged)
    Q_PROPERTY(QVariantList assigneeRows READ assigneeRows NOTIFY askChanged)
    Q_PROPERTY(QDateTime dueFirst READ dueFirst NOTIFY askChanged)
    Q_PROPERTY(QDateTime dueLast READ dueLast NOTIFY askChanged)
    Q_PROPERTY(QDateTime dueInitial READ dueInitial NOTIFY askChanged)
    Q_PROPERTY(bool dueClearable READ dueClearable NOTIFY askChanged)
    Q_PROPERTY(TaskDependencyListModel* dependencies READ dependencies CONSTANT)
public:
    enum Chooser { NoChooser, StatusChooser, AssigneeChooser, DueDateChooser, DependencyChooser };
    Q_ENUM(Chooser)

    // clock: what "today" is for the due-date chooser and the due label; cache: the store whose
    // data cache holds the task lists a pick's change clears; permission: the active team's
    // grant of a key, unless setPermissionCheck() gives another; the picks' changes go through
    // http, the root's client, which outlives the controller.
    TaskPickersController(DioClient& http, Clock& clock, ToastQueue& toasts, std::shared_ptr<PreferenceStore> cache, TaskPickers::PermissionCheck permission,
                          QObject* parent = nullptr);
    ~TaskPickersController() override;

    void setTask(Task task);
    const Task& task() const { return m_task; }
    void setAssignees(QList<User> users) { m_assignees = std::move(users); }
    // The permission check of the assignee sheet (the active team's grant by default).
    void setPermissionCheck(TaskPickers::PermissionCheck check) { m_permission = std::move(check); }

    // Each opens its chooser for the task held; at most one pick runs at a time.
    Q_INVOKABLE void pickStatus(QQuickItem* anchor);
    Q_INVOKABLE void pickAssignee();
    Q_INVOKABLE void pickDueDate();
    Q_INVOKABLE void pickDependency();

    // The view's answers to the open chooser; one that comes for no open chooser is dropped.
    Q_INVOKABLE void answerStatus(const QString& word);
    Q_INVOKABLE void answerAssignee(const QString& answer);
    // The dialog's chosen day: the calendar day of `day` in local time.
    Q_INVOKABLE void answerDueDate(const QDateTime& day);
    Q_INVOKABLE void answerDueCleared();
    Q_INVOKABLE void answerDependency(int row);
    Q_INVOKABLE void dismiss();

    Chooser chooser() const { return m_chooser; }
    bool busy() const { return m_busy; }
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);
    QString taskId() const { return m_task.id; }
    QString title() const { return m_task.title; }
    QString status() const { return m_task.status; }
    QString dueLabel() const;
    QQuickItem* statusAnchor() const { return m_statusAnchor; }
    QVariantList statusItems() const { return m_statusItems; }
    int statusMenuWidth() const { return m_statusMenuWidth; }
    QString assigneeTitle() const { return m_assigneeTitle; }
    QVariantList assigneeRows() const { return m_assigneeRows; }
    QDateTime dueFirst() const { return m_dueAsk.first.startOfDay(); }
    QDateTime dueLast() const { return m_dueAsk.last.startOfDay(); }
    QDateTime dueInitial() const { return m_dueAsk.initial.startOfDay(); }
    bool dueClearable() const { return m_dueAsk.clearLabel.has_value(); }
    TaskDependencyListModel* dependencies() { return &m_dependencies; }

    // The glyph name of a status row's icon.
    static QString statusIcon(const QString& word);

Q_SIGNALS:
    // What the chooser about to open shows; always before the chooserChanged that opens it.
    void askChanged();
    void chooserChanged();
    void busyChanged();
    void pageShownChanged();
    void taskChanged();
    // The server took a change; `task` is the task it gave back.
    void taskUpdated();

private:
    struct Pending;

    QCoro::Task<std::optional<QString>> chooseStatus(QString anchorKey, QList<StatusRow> rows, int rowWidth) override;
    QCoro::Task<std::optional<QString>> chooseAssignee(QString title, QList<AssigneeRow> rows) override;
    QCoro::Task<std::optional<DueDateAnswer>> chooseDueDate(DueDateAsk ask) override;
    QCoro::Task<std::optional<Task>> chooseDependency(QList<Task> candidates) override;

    // Shows `which` and waits for its answer (none when it was dismissed or superseded).
    QCoro::Task<std::optional<QVariant>> waitForAnswer(Chooser which);
    void answer(Chooser which, std::optional<QVariant> value);
    void run(QCoro::Task<std::optional<Task>> pick);
    TaskPickers* pickers();
    void setBusy(bool busy);

    DioClient& m_http;
    Clock& m_clock;
    ToastQueue& m_toasts;
    std::shared_ptr<PreferenceStore> m_cache;
    TaskPickers::PermissionCheck m_teamPermission;
    std::unique_ptr<TaskPickers> m_pickers;
    TaskPickers::PermissionCheck m_permission;
    Task m_task;
    QList<User> m_assignees;
    Chooser m_chooser = NoChooser;
    std::shared_ptr<Pending> m_pending;
    bool m_busy = false;
    bool m_pageShown = true;
    bool m_closing = false; // set first in the destructor: the page is gone
    QPointer<QQuickItem> m_statusAnchor;
    QVariantList m_statusItems;
    int m_statusMenuWidth = 220;
    QString m_assigneeTitle;
    QVariantList m_assigneeRows;
    DueDateAsk m_dueAsk;
    TaskDependencyListModel m_dependencies;
};
