/*
 * Presents tasks grouped by status, with their expanded subtasks, as one flat Qt list of header,
 * task and loading rows. New tasks, a folded section, a changed updating mark or a signal from the
 * provider lead to rebuild(), which makes the full row list anew through flatten(). apply() then
 * compares that list with the shown one by row key and tells the view just the differences, so
 * unchanged rows keep their delegates. Members and the wide flag affect only the card look, which
 * data() computes on reading, so they need no rebuild.
 */
#include "features/office/task_list_model.h"

#include "features/office/task_state_provider.h"

#include <QVariant>

TaskListModel::TaskListModel(TaskStateProvider& provider, std::function<QDateTime()> now, QObject* parent)
    : QAbstractListModel(parent)
    , m_provider(provider)
    , m_now(std::move(now))
{
    // Expanding a task and the arrival of its children reach the rows through this signal alone;
    // the model does not ask the provider on its own.
    connect(&m_provider, &TaskStateProvider::changed, this, &TaskListModel::rebuild);
}

QHash<int, QByteArray> TaskListModel::roleNames() const
{
    return {{KindRole, "kind"},          {RowKeyRole, "rowKey"},     {DepthRole, "depth"},
            {InsetRole, "inset"},        {TaskIdRole, "taskId"},     {LookRole, "look"},
            {ExpandedRole, "expanded"},  {ExpandableRole, "expandable"}, {UpdatingRole, "updating"},
            {TitleRole, "title"},        {CountRole, "taskCount"},   {ToneRole, "tone"},
            {FoldableRole, "foldable"},  {OpenRole, "open"},         {StatusWordRole, "statusWord"}};
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole: return int(row.kind);
    case RowKeyRole: return row.key;
    case DepthRole: return row.depth;
    case InsetRole: return row.depth * insetPerDepth;
    // Header and loading rows share the roles with task rows, so they answer with an empty id here
    // and a default look below.
    case TaskIdRole: return row.kind == TaskRow ? row.task.id : QString();
    case LookRole:
        if (row.kind != TaskRow) return QVariant::fromValue(TaskCardLook{});
        // The look is computed at each read from the task, the members, the clock and the width.
        // It is not stored in the row, so the passing of time alone does not refresh a card.
        return QVariant::fromValue(TaskCardLook::of(row.task, m_members, m_now(), m_wide));
    case ExpandedRole: return row.expanded;
    case ExpandableRole: return row.expandable;
    case UpdatingRole: return row.updating;
    case TitleRole: return row.title;
    case CountRole: return row.count;
    case ToneRole: return int(row.tone);
    case FoldableRole: return row.foldable;
    case OpenRole: return row.open;
    case StatusWordRole: return row.word;
    default: return {};
    }
}

void TaskListModel::setTasks(QList<Task> tasks)
{
    m_tasks = std::move(tasks);
    rebuild();
}

void TaskListModel::setMembers(QList<User> members)
{
    m_members = std::move(members);
    // The test keeps an empty list from announcing the range 0 to -1.
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {LookRole});
}

void TaskListModel::setWide(bool wide)
{
    if (m_wide == wide) return;
    m_wide = wide;
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {LookRole});
}

void TaskListModel::setUpdating(const QSet<QString>& ids)
{
    m_updating = ids;
    rebuild();
}

void TaskListModel::toggleSection(const QString& statusWord)
{
    // Just these two sections can fold; other words return without a rebuild, and sectionOpen()
    // reports them as open.
    if (statusWord == QLatin1String("COMPLETED")) m_completedOpen = !m_completedOpen;
    else if (statusWord == QLatin1String("CANCELLED")) m_cancelledOpen = !m_cancelledOpen;
    else return;
    rebuild();
}

bool TaskListModel::sectionOpen(const QString& statusWord) const
{
    if (statusWord == QLatin1String("COMPLETED")) return m_completedOpen;
    if (statusWord == QLatin1String("CANCELLED")) return m_cancelledOpen;
    return true;
}

// The pointer refers to the stored row and is valid until the rows change. A header, a loading row
// or a row out of range gives null.
const Task* TaskListModel::taskAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != TaskRow) return nullptr;
    return &m_rows.at(row).task;
}

int TaskListModel::rowOf(const QString& taskId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).kind == TaskRow && m_rows.at(i).task.id == taskId) return i;
    return -1;
}

// Adds the row of one task and then, if it is expanded, its subtree, so parents stand directly
// before their children. The provider's cached version is preferred over the given one, so an edit
// held there shows without a new setTasks(). The row takes a copy and does not depend on the cache
// afterwards.
void TaskListModel::flatten(const Task& given, int depth, const QString& path, QList<Row>& rows) const
{
    const Task* cached = m_provider.cachedTask(given.id);
    const Task& task = cached ? *cached : given;
    // With path "#PENDING" and id "7" the key is "#PENDING/7"; children extend it, so a child 9
    // becomes "#PENDING/7/9".
    const QString here = path + QLatin1Char('/') + task.id;
    Row row;
    row.kind = TaskRow;
    row.key = here;
    row.depth = depth;
    row.task = task;
    row.expanded = m_provider.isExpanded(task.id);
    row.expandable = task.childCount >= 1;
    row.updating = m_updating.contains(task.id);
    rows.append(std::move(row));
    if (!m_provider.isExpanded(task.id)) return;
    // Cached children win over the loading state, so a reload does not hide them. An expanded task
    // with neither gets no rows beneath it.
    if (const QList<Task>* children = m_provider.cachedChildren(task.id)) {
        for (const Task& child : *children) flatten(child, depth + 1, here, rows);
    } else if (m_provider.isLoadingChildren(task.id)) {
        Row loading;
        loading.kind = LoadingRow;
        loading.key = here + QStringLiteral("/…");
        loading.depth = depth + 1;
        rows.append(std::move(loading));
    }
}

void TaskListModel::rebuild()
{
    QList<Row> next;
    const QList<TaskGroup> groups = task_lists::groupTasksByStatus(m_tasks);
    for (const TaskGroup& group : groups) {
        Row header;
        header.kind = HeaderRow;
        header.key = QStringLiteral("#") + group.statusWord;
        header.title = group.title;
        header.count = int(group.tasks.size());
        header.word = group.statusWord;
        // The foldable flag comes from the group, while the open state is looked up by status
        // word.
        header.foldable = group.isCompleted || group.isCancelled;
        header.open = sectionOpen(group.statusWord);
        header.tone = group.isBlocked     ? task_card::statusTone(QStringLiteral("BLOCKED"))
                      : group.isCompleted ? OfficeTone::Success
                      : group.isCancelled ? OfficeTone::Tertiary
                                          : OfficeTone::Secondary;
        next.append(std::move(header));
        // A closed section keeps its header with the full count but adds no task rows, so rowOf()
        // does not find its tasks there.
        if (!sectionOpen(group.statusWord)) continue;
        for (const Task& task : group.tasks) flatten(task, 0, next.constLast().key, next);
    }
    apply(std::move(next));
}

// The key and the status word are left out: apply() compares rows with equal keys, and a header's
// key contains its word. A new field that data() returns must be added here, or its change would
// not reach the view.
bool TaskListModel::Row::sameLook(const Row& other) const
{
    return kind == other.kind && depth == other.depth && expanded == other.expanded && expandable == other.expandable
        && updating == other.updating && title == other.title && count == other.count && tone == other.tone
        && foldable == other.foldable && open == other.open && task == other.task;
}

void TaskListModel::apply(QList<Row> next)
{
    const int oldCount = int(m_rows.size());
    const int newCount = int(next.size());
    // The rows that kept their key at both ends stay; what lies between is removed and inserted.
    int head = 0;
    while (head < oldCount && head < newCount && m_rows.at(head).key == next.at(head).key) ++head;
    // The tail may not reach into the head. With old keys A, A and new key A, the head is 1 and
    // the limit leaves a tail of 0, so one row is removed instead of being counted twice.
    int tail = 0;
    while (tail < oldCount - head && tail < newCount - head
           && m_rows.at(oldCount - 1 - tail).key == next.at(newCount - 1 - tail).key)
        ++tail;

    // This comparison must run before the removal, while m_rows still has its old positions. The
    // indexes collected are those of the new list, which is why they are used after the insertion.
    QList<int> changed;
    for (int i = 0; i < head; ++i)
        if (!m_rows.at(i).sameLook(next.at(i))) changed.append(i);
    for (int i = 0; i < tail; ++i)
        if (!m_rows.at(oldCount - 1 - i).sameLook(next.at(newCount - 1 - i))) changed.append(newCount - 1 - i);

    // Old keys A, B, C, D and new keys A, X, D give head 1 and tail 1, so 2 rows are removed and 1
    // is inserted, both at position 1.
    const int removed = oldCount - head - tail;
    const int inserted = newCount - head - tail;
    if (removed > 0) {
        // Qt expects the begin call before the data changes and the end call right after, with the
        // last row included in the range. Removal and insertion are therefore two separate steps,
        // and the list is consistent between them.
        beginRemoveRows({}, head, head + removed - 1);
        m_rows.remove(head, removed);
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, head, head + inserted - 1);
        QList<Row> merged;
        merged.reserve(newCount);
        merged.append(m_rows.mid(0, head));
        merged.append(next.mid(head, inserted));
        // The old middle is already gone, so what follows the head is exactly the kept tail.
        merged.append(m_rows.mid(head));
        m_rows = std::move(merged);
        endInsertRows();
    }
    for (int i : changed) {
        // The kept rows still hold their old content, so it is replaced before the view is told to
        // read it. Without a list of roles, the signal covers the whole row.
        m_rows[i] = next.at(i);
        Q_EMIT dataChanged(index(i), index(i));
    }
    // Equal numbers removed and inserted leave the count as it was, so nothing is announced then.
    if (removed != inserted) Q_EMIT countChanged();
}
