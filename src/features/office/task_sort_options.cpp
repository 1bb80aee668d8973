/*
 * Filters, sorts and sections task lists, working on copies and leaving the input lists untouched.
 * A TaskFilters value says what to keep, and filterTasks applies it to each task, leaving the date
 * test to passesDueWindow. Sorting reads one key per task and orders indexes by those keys.
 * Grouping files tasks by status and then uses the same sort inside each section. Nothing here
 * reads the clock: the due windows are derived from the time passed in.
 */
#include "features/office/task_sort_options.h"

#include "models/task_visuals.h"

#include <algorithm>

namespace task_options {

QString label(TaskSortOption::Value option)
{
    switch (option) {
    case TaskSortOption::DueDate: return QStringLiteral("Due Date");
    case TaskSortOption::Priority: return QStringLiteral("Priority");
    case TaskSortOption::CreatedAt: return QStringLiteral("Created");
    case TaskSortOption::Alphabetical: return QStringLiteral("A-Z");
    }
    return {};
}

QString label(TaskDueDateFilter::Value filter)
{
    switch (filter) {
    case TaskDueDateFilter::All: return QStringLiteral("All");
    case TaskDueDateFilter::Overdue: return QStringLiteral("Overdue");
    case TaskDueDateFilter::Today: return QStringLiteral("Today");
    case TaskDueDateFilter::ThisWeek: return QStringLiteral("This Week");
    case TaskDueDateFilter::Upcoming: return QStringLiteral("Upcoming");
    }
    return {};
}

QString textForm(TaskSortOption::Value option)
{
    static const char* const names[] = {"dueDate", "priority", "createdAt", "alphabetical"};
    // The enum value is the index, so the names must stay in the order of the enum's declaration:
    // CreatedAt is 2 and gives "createdAt".
    return QStringLiteral("TaskSortOption.") + QLatin1String(names[int(option)]);
}

QString textForm(TaskDueDateFilter::Value filter)
{
    // Indexed by enum value as well: a new filter needs its name at the same position.
    static const char* const names[] = {"all", "overdue", "today", "thisWeek", "upcoming"};
    return QStringLiteral("TaskDueDateFilter.") + QLatin1String(names[int(filter)]);
}

} // namespace task_options

const TaskFilters& TaskFilters::defaults()
{
    static const TaskFilters none;
    return none;
}

TaskFilters TaskFilters::copyWith(const Changes& changes) const
{
    // An absent change keeps the present value, while a present but empty set replaces it and so
    // lifts that filter. The value copied from is not altered.
    TaskFilters next = *this;
    if (changes.statuses) next.m_statuses = *changes.statuses;
    if (changes.priorities) next.m_priorities = *changes.priorities;
    if (changes.clearAssignee)
        next.m_assigneeId.reset();
    else if (changes.assigneeId)
        next.m_assigneeId = changes.assigneeId;
    if (changes.dueDateFilter) next.m_due = *changes.dueDateFilter;
    if (changes.tags) next.m_tags = *changes.tags;
    return next;
}

bool TaskFilters::hasActiveFilters() const
{
    return !m_statuses.isEmpty() || !m_priorities.isEmpty() || m_assigneeId.has_value()
        || m_due != TaskDueDateFilter::All || !m_tags.isEmpty();
}

namespace task_lists {

// The conversion to local time comes before the date is taken: 23:30 UTC is already the next day
// at UTC+2.
QDateTime startOfToday(const QDateTime& now) { return now.toLocalTime().date().startOfDay(); }

QDateTime endOfWeek(const QDateTime& now)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so Monday adds 7 days, Wednesday 5 and Sunday
    // 1, each landing on the next Monday.
    const QDate today = now.toLocalTime().date();
    // Calendar days, not 24-hour steps, so a clock change inside the week moves nothing.
    return today.addDays(8 - today.dayOfWeek()).startOfDay();
}

bool passesDueWindow(const Task& task, TaskDueDateFilter::Value window, const QDateTime& now)
{
    // Must come before the date check, since a task without a valid due date passes this window
    // and no other.
    if (window == TaskDueDateFilter::All) return true;
    if (!task.dueDate || !task.dueDate->isValid()) return false;
    const QDateTime& due = *task.dueDate;
    const QDateTime start = startOfToday(now);
    switch (window) {
    case TaskDueDateFilter::All: return true;
    // Measured from the start of today, so a task due earlier today is not yet overdue.
    case TaskDueDateFilter::Overdue: return due < start;
    // The due date's own calendar day (the UTC day of a UTC value), taken as a local day.
    case TaskDueDateFilter::Today: return due.date() == start.date();
    case TaskDueDateFilter::ThisWeek: return due >= start && due < endOfWeek(now);
    // Has no upper end, so it also holds the tasks of today and of this week.
    case TaskDueDateFilter::Upcoming: return due >= start;
    }
    return false;
}

// A task must pass every filter that is set, but within one set a single match is enough. The
// task's status and priority are upper-cased before the lookup, so those sets must hold upper-case
// words; tags are compared exactly as written.
QList<Task> filterTasks(const QList<Task>& tasks, const TaskFilters& filters, const QDateTime& now)
{
    QList<Task> kept;
    kept.reserve(tasks.size());
    for (const Task& task : tasks) {
        if (!filters.statuses().isEmpty() && !filters.statuses().contains(task.status.toUpper())) continue;
        if (!filters.priorities().isEmpty() && !filters.priorities().contains(task.priority.toUpper())) continue;
        if (filters.assigneeId() && task.assignedTo != filters.assigneeId()) continue;
        if (!filters.tags().isEmpty()
            && std::none_of(task.effectiveTags.cbegin(), task.effectiveTags.cend(),
                            [&](const QString& tag) { return filters.tags().contains(tag); }))
            continue;
        if (!passesDueWindow(task, filters.dueDateFilter(), now)) continue;
        kept.append(task);
    }
    return kept;
}

int priorityWeight(const QString& priority)
{
    // An unknown or empty word falls through to 0, below LOW, and so sorts last in ascending
    // order.
    const QString word = priority.toUpper();
    if (word == QLatin1String("HIGH") || word == QLatin1String("URGENT")) return 3;
    if (word == QLatin1String("MEDIUM") || word == QLatin1String("NORMAL")) return 2;
    if (word == QLatin1String("LOW")) return 1;
    return 0;
}

namespace {

// One task's sort key, read once: a comparison then allocates nothing.
struct SortKey {
    bool dated = false;
    qint64 due = 0;
    int weight = 0;
    qint64 created = 0;
    QString title; // lower-cased
};

SortKey sortKeyOf(const Task& t, TaskSortOption::Value option)
{
    // Only the field that the option needs is filled, so compareKeys must be given the same
    // option; with another it would compare defaults and find every pair equal.
    SortKey key;
    switch (option) {
    case TaskSortOption::DueDate:
        key.dated = t.dueDate && t.dueDate->isValid();
        if (key.dated) key.due = t.dueDate->toMSecsSinceEpoch();
        break;
    case TaskSortOption::Priority: key.weight = priorityWeight(t.priority); break;
    // A missing creation time counts as the start of 1970, ahead of later times in ascending
    // order.
    case TaskSortOption::CreatedAt: key.created = t.createdAt.isValid() ? t.createdAt.toMSecsSinceEpoch() : 0; break;
    case TaskSortOption::Alphabetical: key.title = t.title.toLower(); break;
    }
    return key;
}

// <0 when a comes first in the ascending order, 0 when equal.
int compareKeys(const SortKey& a, const SortKey& b, TaskSortOption::Value option)
{
    switch (option) {
    case TaskSortOption::DueDate:
        // Undated tasks are settled before the times are compared, since their due of 0 would
        // otherwise place them in 1970 and ahead of current dates.
        if (!a.dated && !b.dated) return 0;
        if (!a.dated) return 1;
        if (!b.dated) return -1;
        return a.due < b.due ? -1 : (b.due < a.due ? 1 : 0);
    // Reversed on purpose, so that ascending begins with the most pressing: HIGH against LOW gives
    // 1 - 3 = -2, and HIGH comes first.
    case TaskSortOption::Priority: return b.weight - a.weight;
    case TaskSortOption::CreatedAt: return a.created < b.created ? -1 : (b.created < a.created ? 1 : 0);
    // Compares by character code, not by the rules of a language: "ä" comes after "z".
    case TaskSortOption::Alphabetical: return a.title.compare(b.title);
    }
    return 0;
}

} // namespace

QList<Task> sortTasks(const QList<Task>& tasks, TaskSortOption::Value option, bool ascending)
{
    // Indexes are sorted in place of whole tasks. keys[i] belongs to tasks.at(i), so the keys must
    // stay where they are while order is rearranged.
    std::vector<SortKey> keys;
    keys.reserve(size_t(tasks.size()));
    for (const Task& t : tasks) keys.push_back(sortKeyOf(t, option));
    std::vector<int> order(size_t(tasks.size()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareKeys(keys[size_t(a)], keys[size_t(b)], option);
        // Descending flips the test and does not reverse the result, so equal tasks keep their
        // input order both ways. Both tests are strict, as stable_sort requires.
        return ascending ? c < 0 : c > 0;
    });
    QList<Task> sorted;
    sorted.reserve(tasks.size());
    for (int i : order) sorted.append(tasks.at(i));
    return sorted;
}

QList<TaskGroup> groupTasksByStatus(const QList<Task>& tasks)
{
    // The position in this array is the bucket number used below and also the order of the
    // sections. Moving a word means changing the bucket choices and the three flags with it.
    static const char* const words[] = {"BLOCKED", "IN_PROGRESS", "PENDING", "COMPLETED", "CANCELLED"};
    QList<Task> buckets[5];
    for (const Task& task : tasks) {
        const QString word = task.status.toUpper();
        // Not started is the starting choice, so a task with an unknown or empty status still
        // appears in the list.
        int bucket = 2;
        if (word == QLatin1String("BLOCKED")) bucket = 0;
        else if (word == QLatin1String("IN_PROGRESS")) bucket = 1;
        else if (word == QLatin1String("COMPLETED") || word == QLatin1String("DONE")) bucket = 3;
        else if (word == QLatin1String("CANCELLED")) bucket = 4;
        buckets[bucket].append(task);
    }
    QList<TaskGroup> groups;
    for (int i = 0; i < 5; ++i) {
        if (buckets[i].isEmpty()) continue;
        TaskGroup group;
        group.statusWord = QLatin1String(words[i]);
        // The title comes from the section's word and not from a task's own status, so a section
        // filled only with "DONE" tasks is titled as "COMPLETED".
        group.title = task_visuals::formatTaskStatus(group.statusWord);
        // The incoming order only decides between tasks with equal due times or with none.
        group.tasks = sortTasks(buckets[i], TaskSortOption::DueDate, true);
        group.isBlocked = i == 0;
        group.isCompleted = i == 3;
        group.isCancelled = i == 4;
        groups.append(std::move(group));
    }
    return groups;
}

} // namespace task_lists
