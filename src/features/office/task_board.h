#pragma once

// The task board: the page's tasks in columns by status, by tag or by assignee. The columns are
// computed once per change of the tasks or the dimension (never per card), and every task stands
// in at least one column: "DONE" with "COMPLETED" under "Done", any other unknown word under "Not
// started", as the list files them. One person is one column by assignee: the tasks are keyed by
// the assignee's id and the column takes the first name among them.

#include "features/office/task_card_look.h"
#include "models/task.h"
#include "models/user.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class PreferenceStore;
class QQuickItem;
class TaskPickersController;
class AppServices;

namespace KanbanDimension {
Q_NAMESPACE
QML_ELEMENT
enum Value { ByStatus, ByTag, ByAssignee };
Q_ENUM_NS(Value)
} // namespace KanbanDimension

namespace task_board {
inline constexpr const char* dimensionKey = "tasks_kanban_dimension_v2";
QString label(KanbanDimension::Value dimension);     // "By status", "By tag", "By assignee"
QString storedWord(KanbanDimension::Value dimension); // "status", "tag", "assignee"
// The dimension of a stored word; none for any other text (the board keeps its own).
std::optional<KanbanDimension::Value> fromStoredWord(const QString& word);

struct Column {
    QString title;
    std::optional<OfficeTone::Value> tone;
    QList<Task> tasks;
};
QList<Column> columns(const QList<Task>& tasks, KanbanDimension::Value dimension);
} // namespace task_board

// A board card's due part: the due label, "No deadline" (tappable), or nothing.
namespace BoardDuePart {
Q_NAMESPACE
QML_ELEMENT
enum Value { Due, NoDeadline, NoDue };
Q_ENUM_NS(Value)
} // namespace BoardDuePart

// One board card's shown values.
class TaskBoardCardLook {
    Q_GADGET
    Q_PROPERTY(QString taskId MEMBER taskId CONSTANT)
    Q_PROPERTY(bool showTopLine MEMBER showTopLine CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool struck MEMBER struck CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(BoardDuePart::Value duePart MEMBER duePart CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(QString assigneeName MEMBER assigneeName CONSTANT)
    Q_PROPERTY(bool assigneeMuted MEMBER assigneeMuted CONSTANT)
    Q_PROPERTY(QStringList allTags MEMBER allTags CONSTANT)
    Q_PROPERTY(QStringList shownTags MEMBER shownTags CONSTANT)
    Q_PROPERTY(QString tagOverflow MEMBER tagOverflow CONSTANT)
public:
    QString taskId;
    bool showTopLine = false;
    QString percentText; // empty without children
    bool overdue = false;
    QString title;
    bool struck = false;
    QString description;
    QString status;
    BoardDuePart::Value duePart = BoardDuePart::NoDue;
    QString dueText;
    QString assigneeName;
    bool assigneeMuted = false;
    QStringList allTags;
    QStringList shownTags; // at most 3
    QString tagOverflow;

    static TaskBoardCardLook of(const Task& task, const QDateTime& now);
    // The same with now's local day read once for a whole board.
    static TaskBoardCardLook of(const Task& task, const QDate& today, const QDateTime& startOfToday);
};

// The board's columns as rows: {title, tone, hasTone, count, cards (TaskBoardCardLook list)}.
class TaskBoardController : public QAbstractListModel {
    Q_MOC_INCLUDE("features/work_items/task_pickers_controller.h")
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tasks page")
    Q_PROPERTY(KanbanDimension::Value dimension READ dimension NOTIFY dimensionChanged)
    Q_PROPERTY(QStringList dimensionLabels READ dimensionLabels CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY columnsChanged)
    Q_PROPERTY(int count READ count NOTIFY columnsChanged)
    Q_PROPERTY(TaskPickersController* pickers READ pickers CONSTANT)
    Q_PROPERTY(int columnWidth MEMBER m_columnWidth CONSTANT)
public:
    enum Role { TitleRole = Qt::UserRole + 1, ToneRole, HasToneRole, CountRole, CardsRole };
    static constexpr int wideFrom = 900;
    static constexpr int columnWidth = 320;

    TaskBoardController(AppServices& services, PreferenceStore& preferences, QObject* parent = nullptr);
    ~TaskBoardController() override;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTasks(QList<Task> tasks);
    void setMembers(QList<User> members);
    KanbanDimension::Value dimension() const { return m_dimension; }
    QStringList dimensionLabels() const;
    int currentIndex() const { return m_currentIndex; }
    bool empty() const { return m_tasks.isEmpty(); }
    int count() const { return int(m_columns.size()); }
    TaskPickersController* pickers() { return m_pickers.get(); }
    const QList<task_board::Column>& columns() const { return m_columns; }
    // How many times the columns were computed: once per change of tasks or dimension.
    int computeCount() const { return m_computed; }

    // Whether a board area of this width shows the wide board.
    Q_INVOKABLE static bool isWide(double areaWidth) { return areaWidth >= wideFrom; }
    Q_INVOKABLE void setDimension(int dimension);
    // The narrow pager settled on a page: remembered, nothing redrawn.
    Q_INVOKABLE void pageSettled(int index);
    Q_INVOKABLE void openTask(const QString& taskId);
    Q_INVOKABLE void pickStatus(const QString& taskId, QQuickItem* anchor);
    Q_INVOKABLE void pickDueDate(const QString& taskId);
    Q_INVOKABLE void pickAssignee(const QString& taskId);
    Q_INVOKABLE void refresh()
    {
        if (onRefresh) onRefresh();
    }

    // The owner's actions: a tap on a card, every task a picker gave back changed, a pull.
    std::function<void(const Task&)> onTaskTap;
    std::function<void(const Task&)> onStatusChanged;
    std::function<void()> onRefresh;

Q_SIGNALS:
    void dimensionChanged();
    void currentIndexChanged();
    void columnsChanged();
    // The pager moves to this page after the frame (the index was clamped into the columns).
    void jumpRequested(int index);

private:
    void recompute();
    const Task* findTask(const QString& taskId) const;

    PreferenceStore& m_preferences;
    std::function<QDateTime()> m_now;
    std::unique_ptr<TaskPickersController> m_pickers;
    QList<Task> m_tasks;
    KanbanDimension::Value m_dimension = KanbanDimension::ByStatus;
    QList<task_board::Column> m_columns;
    QList<QVariantList> m_cards; // per column, made with the columns
    int m_currentIndex = 0;
    int m_computed = 0;
    int m_columnWidth = columnWidth;
};
