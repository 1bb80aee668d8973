/*
 * Sorts tasks into board columns, derives what each card shows, and serves both to QML as a list
 * model with one row per column. New tasks or another dimension lead to recompute, which rebuilds
 * m_columns and m_cards together, so the same index fits both. Card actions arrive as task ids,
 * are looked up in m_tasks and go to the owner's callbacks or to one shared picker. The board does
 * not edit its tasks: changes reach it through setTasks.
 */
#include "features/office/task_board.h"

#include "app/app_services.h"
#include "routing/permission_utils.h"
#include "models/task_visuals.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "features/work_items/task_pickers_controller.h"

#include <QHash>
#include <QQuickItem>

#include <algorithm>

namespace task_board {

QString label(KanbanDimension::Value dimension)
{
    switch (dimension) {
    case KanbanDimension::ByStatus: return QStringLiteral("By status");
    case KanbanDimension::ByTag: return QStringLiteral("By tag");
    case KanbanDimension::ByAssignee: return QStringLiteral("By assignee");
    }
    return {};
}

// These words are kept in the preferences and read back by fromStoredWord. The two must agree, or
// a saved choice is no longer recognised.
QString storedWord(KanbanDimension::Value dimension)
{
    switch (dimension) {
    case KanbanDimension::ByStatus: return QStringLiteral("status");
    case KanbanDimension::ByTag: return QStringLiteral("tag");
    case KanbanDimension::ByAssignee: return QStringLiteral("assignee");
    }
    return {};
}

std::optional<KanbanDimension::Value> fromStoredWord(const QString& word)
{
    if (word == QLatin1String("status")) return KanbanDimension::ByStatus;
    if (word == QLatin1String("tag")) return KanbanDimension::ByTag;
    if (word == QLatin1String("assignee")) return KanbanDimension::ByAssignee;
    return std::nullopt;
}

namespace {

// The result is an index into the status columns, so it must follow the order of the words listed
// in columns. Case is ignored: "done" gives 3, and an unknown word such as "ON_HOLD" gives 0.
int statusColumn(const QString& status)
{
    const QString word = status.toUpper();
    if (word == QLatin1String("IN_PROGRESS")) return 1;
    if (word == QLatin1String("BLOCKED")) return 2;
    if (word == QLatin1String("COMPLETED") || word == QLatin1String("DONE")) return 3;
    if (word == QLatin1String("CANCELLED")) return 4;
    return 0;
}

// Columns in first-seen order, then by size (most first) and title; the rest column last.
QList<Column> grouped(QList<Column> columns, QList<Task> rest, const QString& restTitle)
{
    // Equal size and title keep their first-seen order, thanks to the stable sort. Columns "b"
    // with 2 tasks, "c" with 5 and "a" with 2 come out as c, a, b.
    std::stable_sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) {
        if (a.tasks.size() != b.tasks.size()) return a.tasks.size() > b.tasks.size();
        return a.title < b.title;
    });
    // Added after the sort, so it stays last however many tasks it holds, and is left out when it
    // would be empty.
    if (!rest.isEmpty()) columns.append(Column{restTitle, std::nullopt, std::move(rest)});
    return columns;
}

} // namespace

QList<Column> columns(const QList<Task>& tasks, KanbanDimension::Value dimension)
{
    switch (dimension) {
    case KanbanDimension::ByStatus: {
        // All five columns are made before any task is filed, so this dimension shows them even
        // for an empty list. Their order is what statusColumn's numbers refer to.
        static const char* const words[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
        QList<Column> out;
        for (const char* w : words) {
            const QString word = QLatin1String(w);
            out.append(Column{task_visuals::formatTaskStatus(word), task_card::statusTone(word), {}});
        }
        for (const Task& task : tasks) out[statusColumn(task.status)].tasks.append(task);
        return out;
    }
    case KanbanDimension::ByTag: {
        QList<Column> out;
        // Holds each tag's position in out, not a pointer, because appending a column may move the
        // others in memory.
        QHash<QString, int> at;
        QList<Task> untagged;
        for (const Task& task : tasks) {
            if (task.effectiveTags.isEmpty()) {
                untagged.append(task);
                continue;
            }
            for (const QString& tag : task.effectiveTags) {
                auto it = at.find(tag);
                if (it == at.end()) {
                    it = at.insert(tag, int(out.size()));
                    out.append(Column{tag, std::nullopt, {}});
                }
                // A tag listed twice on one task still shows the task once.
                QList<Task>& column = out[*it].tasks;
                // Checking the last entry is enough, since one task's tags are handled in a row.
                // With tags a, b, a the task is already last in column a when the second a comes.
                // Tasks without an id cannot be told apart, so they are always added. A task with
                // two different tags stands in two columns, and the counts may add up to more than
                // the number of tasks.
                if (column.isEmpty() || column.constLast().id != task.id || task.id.isEmpty()) column.append(task);
            }
        }
        return grouped(std::move(out), std::move(untagged), QStringLiteral("Untagged"));
    }
    case KanbanDimension::ByAssignee: {
        QList<Column> out;
        QHash<QString, int> at;
        // Runs parallel to out: true once a column's title is a person's name and not just the id.
        QList<bool> named;
        QList<Task> unassigned;
        for (const Task& task : tasks) {
            const QString id = task.assignedTo.value_or(QString());
            const QString name = task.assignedToName.value_or(QString());
            QString key;
            // The prefixes keep an id apart from a name with the same text. The name is the key
            // only when the id is blank.
            if (!id.trimmed().isEmpty()) key = QStringLiteral("id:") + id;
            else if (!name.trimmed().isEmpty()) key = QStringLiteral("name:") + name;
            else {
                unassigned.append(task);
                continue;
            }
            auto it = at.find(key);
            if (it == at.end()) {
                it = at.insert(key, int(out.size()));
                out.append(Column{id.trimmed().isEmpty() ? name : id, std::nullopt, {}});
                named.append(id.trimmed().isEmpty());
            }
            Column& column = out[*it];
            // A column opened by a nameless task is titled "u7" at first; the first later task of
            // u7 that carries "Ana" renames it, and further names change nothing. This ends before
            // grouped sorts by title.
            if (!named[*it] && !name.trimmed().isEmpty()) {
                column.title = name;
                named[*it] = true;
            }
            column.tasks.append(task);
        }
        return grouped(std::move(out), std::move(unassigned), QStringLiteral("Unassigned"));
    }
    }
    return {};
}

} // namespace task_board

TaskBoardCardLook TaskBoardCardLook::of(const Task& task, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    return of(task, today, today.startOfDay());
}

TaskBoardCardLook TaskBoardCardLook::of(const Task& task, const QDate& today, const QDateTime& startOfToday)
{
    TaskBoardCardLook look;
    look.taskId = task.id;
    // A due date before today's start counts unless the task is finished, cancelled or stuck
    // (the task layer's overdue rule, with the day read once).
    look.overdue = task.dueDate && *task.dueDate < startOfToday && task_visuals::isTaskOverdue(task, startOfToday);
    // Progress is shown only for a task with children; one with children at 50 percent reads
    // "50%".
    if (task.childCount > 0) look.percentText = QString::number(task.completionPercent) + QLatin1Char('%');
    look.showTopLine = task.childCount > 0 || look.overdue;
    look.title = task.title;
    const QString word = task.status.toUpper();
    look.struck = word == QLatin1String("COMPLETED");
    look.description = task.description.value_or(QString());
    look.status = task.status;
    // A due date is shown whatever the status. Without one, an open task gets "No deadline", and a
    // completed or cancelled one keeps the default NoDue with empty text.
    if (task.dueDate) {
        look.duePart = BoardDuePart::Due;
        look.dueText = task_visuals::formatTaskDueDate(task.dueDate, today).value_or(QString());
    } else if (word != QLatin1String("COMPLETED") && word != QLatin1String("CANCELLED")) {
        look.duePart = BoardDuePart::NoDeadline;
        look.dueText = QStringLiteral("No deadline");
    }
    const QString name = task.assignedToName.value_or(QString());
    look.assigneeMuted = name.isEmpty();
    look.assigneeName = name.isEmpty() ? QStringLiteral("Unassigned") : name;
    look.allTags = task.effectiveTags;
    look.shownTags = task.effectiveTags.mid(0, 3);
    // Five tags give three shown and "+2"; with three or fewer this stays empty.
    if (task.effectiveTags.size() > 3) look.tagOverflow = QLatin1Char('+') + QString::number(task.effectiveTags.size() - 3);
    return look;
}

// The clock and the services are captured by reference for later calls, so both must outlive the
// board, as must the preferences.
TaskBoardController::TaskBoardController(AppServices& services, PreferenceStore& preferences, QObject* parent)
    : QAbstractListModel(parent)
    , m_preferences(preferences)
    , m_now([&clock = services.clock()] { return clock.now(); })
    , m_pickers(std::make_unique<TaskPickersController>(services.http(), services.clock(), services.toasts(), services.sharedPreferences(), [&services](const QString& key) {
          return PermissionUtils::hasPermission(services.teamContext(), key);
      }))
{
    // Set directly, not through setDimension, so restoring neither signals nor writes the
    // preference again. A missing or unknown word leaves the board by status.
    if (const auto stored = m_preferences.getString(QLatin1String(task_board::dimensionKey)))
        if (const auto dimension = task_board::fromStoredWord(*stored)) m_dimension = *dimension;
    connect(m_pickers.get(), &TaskPickersController::taskUpdated, this,
            [this] {
        // The callback is read when the signal comes, so the owner may set it after construction.
        if (onStatusChanged) onStatusChanged(m_pickers->task());
    });
    recompute();
}

// Defined here because the header only forward-declares TaskPickersController, and unique_ptr
// needs the full type to delete it.
TaskBoardController::~TaskBoardController() = default;

QHash<int, QByteArray> TaskBoardController::roleNames() const
{
    return {{TitleRole, "title"}, {ToneRole, "tone"}, {HasToneRole, "hasTone"}, {CountRole, "taskCount"}, {CardsRole, "cards"}};
}

QVariant TaskBoardController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_columns.size()) return {};
    const task_board::Column& column = m_columns.at(index.row());
    switch (role) {
    case TitleRole: return column.title;
    // Falls back to Secondary when the column has no tone; HasToneRole tells the two cases apart.
    case ToneRole: return int(column.tone.value_or(OfficeTone::Secondary));
    case HasToneRole: return column.tone.has_value();
    case CountRole: return int(column.tasks.size());
    case CardsRole: return m_cards.at(index.row());
    default: return {};
    }
}

QStringList TaskBoardController::dimensionLabels() const
{
    return {task_board::label(KanbanDimension::ByStatus), task_board::label(KanbanDimension::ByTag),
            task_board::label(KanbanDimension::ByAssignee)};
}

void TaskBoardController::setTasks(QList<Task> tasks)
{
    m_tasks = std::move(tasks);
    recompute();
}

// Only the picker's choices change. Columns take their names from the tasks, so nothing is
// recomputed.
void TaskBoardController::setMembers(QList<User> members) { m_pickers->setAssignees(std::move(members)); }

void TaskBoardController::recompute()
{
    ++m_computed;
    // The reset spans both lists, so a view does not read new columns with old cards.
    beginResetModel();
    m_columns = task_board::columns(m_tasks, m_dimension);
    // Read once for the whole pass, so all cards are judged against the same day even if midnight
    // falls in between.
    const QDate today = m_now().toLocalTime().date();
    const QDateTime startOfToday = today.startOfDay();
    m_cards.clear();
    m_cards.reserve(m_columns.size());
    for (const task_board::Column& column : m_columns) {
        QVariantList cards;
        cards.reserve(column.tasks.size());
        for (const Task& task : column.tasks) cards.append(QVariant::fromValue(TaskBoardCardLook::of(task, today, startOfToday)));
        m_cards.append(std::move(cards));
    }
    endResetModel();
    Q_EMIT columnsChanged();
    // Done after the reset, when the new rows are in place. At index 4 with two columns left, the
    // index becomes 1 and the pager is told to jump there. With no columns the index is kept.
    if (!m_columns.isEmpty() && m_currentIndex >= m_columns.size()) {
        m_currentIndex = int(m_columns.size()) - 1;
        Q_EMIT currentIndexChanged();
        Q_EMIT jumpRequested(m_currentIndex);
    }
}

void TaskBoardController::setDimension(int dimension)
{
    const auto next = KanbanDimension::Value(dimension);
    // Choosing the current dimension again costs no recompute and no preference write.
    if (next == m_dimension) return;
    m_dimension = next;
    Q_EMIT dimensionChanged();
    recompute();
    m_preferences.setString(QLatin1String(task_board::dimensionKey), task_board::storedWord(next));
}

void TaskBoardController::pageSettled(int index)
{
    // After a jump asked for by recompute the index is already set, so the pager settling there
    // signals nothing more.
    if (index < 0 || index == m_currentIndex) return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

// The pointer leads into m_tasks and holds only until setTasks replaces the list. An unknown id
// gives null, and the callers then do nothing.
const Task* TaskBoardController::findTask(const QString& taskId) const
{
    for (const Task& task : m_tasks)
        if (task.id == taskId) return &task;
    return nullptr;
}

void TaskBoardController::openTask(const QString& taskId)
{
    const Task* task = findTask(taskId);
    if (task && onTaskTap) onTaskTap(*task);
}

void TaskBoardController::pickStatus(const QString& taskId, QQuickItem* anchor)
{
    const Task* task = findTask(taskId);
    if (!task) return;
    // One picker serves all cards, so it must be given this card's task before it opens.
    m_pickers->setTask(*task);
    m_pickers->pickStatus(anchor);
}

void TaskBoardController::pickDueDate(const QString& taskId)
{
    const Task* task = findTask(taskId);
    if (!task) return;
    m_pickers->setTask(*task);
    m_pickers->pickDueDate();
}

// As with the other pickers, an updated task comes back through taskUpdated and reaches the owner
// by onStatusChanged, despite that callback's name.
void TaskBoardController::pickAssignee(const QString& taskId)
{
    const Task* task = findTask(taskId);
    if (!task) return;
    m_pickers->setTask(*task);
    m_pickers->pickAssignee();
}
