/*
 * Holds an editable copy of filters, sort key and direction, and builds from it the chip and row
 * lists that QML draws. A user's choice goes through a toggle, choose or clear method, which
 * changes the copy and emits changed(). That one signal notifies for the whole set of properties,
 * so the view reads the lists again, and they are built afresh at each read. reset() loads the
 * values for an opening, and the page hears of the result when apply() runs its callbacks and then
 * asks for the sheet to be closed.
 */
#include "features/office/task_filter_sheet.h"

#include <QVariantMap>

namespace {
// The chips appear in the order of these arrays. The words are also what the filter sets store,
// and the lookups are case-sensitive, so the spelling has to match exactly.
const char* const kSheetStatuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
const char* const kSheetPriorities[] = {"HIGH", "MEDIUM", "LOW"};

OfficeTone::Value sheetStatusTone(const QString& word)
{
    if (word == QLatin1String("COMPLETED") || word == QLatin1String("DONE")) return OfficeTone::Success;
    if (word == QLatin1String("IN_PROGRESS")) return OfficeTone::Info;
    if (word == QLatin1String("BLOCKED")) return OfficeTone::Danger;
    return OfficeTone::Secondary;
}
} // namespace

// The sort key and direction have no default in the class, so they are set in the initialiser
// list; reset() then fills everything else and is the one place that loads the sheet. The page's
// callbacks are not touched by it and are assigned separately.
TaskFilterSheetController::TaskFilterSheetController(TaskFilters filters, TaskSortOption::Value sortOption,
                                                     bool sortAscending, QList<User> members, QStringList availableTags,
                                                     QObject* parent)
    : QObject(parent)
    , m_sort(sortOption)
    , m_ascending(sortAscending)
{
    reset(std::move(filters), sortOption, sortAscending, std::move(members), std::move(availableTags));
}

void TaskFilterSheetController::reset(TaskFilters filters, TaskSortOption::Value sortOption, bool sortAscending,
                                      QList<User> members, QStringList availableTags)
{
    m_filters = std::move(filters);
    m_sort = sortOption;
    m_ascending = sortAscending;
    m_members = std::move(members);
    m_tags = std::move(availableTags);
    m_search.clear();
    m_memberNames.clear();
    m_memberNames.reserve(m_members.size());
    // One entry is added per member, in the same order, because matchingMembers() uses a single
    // index for both lists. Changing m_members elsewhere without rebuilding this list would break
    // that pairing.
    for (const User& member : m_members) m_memberNames.append(member.name.value_or(QString()).toLower());
    Q_EMIT changed();
}

// "IN_PROGRESS" is split into "IN" and "PROGRESS" and comes back as "In Progress". Two underscores
// in a row leave an empty part, which is kept, so the result has two blanks there.
QString TaskFilterSheetController::formatLabel(const QString& word)
{
    QStringList parts = QString(word).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString& part : parts)
        if (!part.isEmpty()) part = part.left(1).toUpper() + part.mid(1).toLower();
    return parts.join(QLatin1Char(' '));
}

QVariantList TaskFilterSheetController::sortChips() const
{
    QVariantList chips;
    // The direction is the same in each chip, so it has meaning for the view only together with
    // "chosen".
    for (TaskSortOption::Value option : task_options::sortOptions)
        chips.append(QVariantMap{{QStringLiteral("label"), task_options::label(option)},
                                 {QStringLiteral("value"), int(option)},
                                 {QStringLiteral("chosen"), option == m_sort},
                                 {QStringLiteral("ascending"), m_ascending}});
    return chips;
}

QVariantList TaskFilterSheetController::statusChips() const
{
    QVariantList chips;
    for (const char* w : kSheetStatuses) {
        const QString word = QLatin1String(w);
        chips.append(QVariantMap{{QStringLiteral("word"), word},
                                 {QStringLiteral("label"), formatLabel(word)},
                                 {QStringLiteral("tone"), int(sheetStatusTone(word))},
                                 {QStringLiteral("chosen"), m_filters.statuses().contains(word)}});
    }
    return chips;
}

QVariantList TaskFilterSheetController::priorityChips() const
{
    QVariantList chips;
    for (const char* w : kSheetPriorities) {
        const QString word = QLatin1String(w);
        chips.append(QVariantMap{{QStringLiteral("word"), word},
                                 {QStringLiteral("label"), word},
                                 {QStringLiteral("tone"), int(task_card::priorityTone(word))},
                                 {QStringLiteral("chosen"), m_filters.priorities().contains(word)}});
    }
    return chips;
}

QVariantList TaskFilterSheetController::dueChips() const
{
    QVariantList chips;
    for (TaskDueDateFilter::Value filter : task_options::dueFilters)
        chips.append(QVariantMap{{QStringLiteral("label"), task_options::label(filter)},
                                 {QStringLiteral("value"), int(filter)},
                                 {QStringLiteral("chosen"), filter == m_filters.dueDateFilter()}});
    return chips;
}

QVariantList TaskFilterSheetController::tagChips() const
{
    QVariantList chips;
    for (const QString& tag : m_tags)
        chips.append(QVariantMap{{QStringLiteral("tag"), tag}, {QStringLiteral("chosen"), m_filters.tags().contains(tag)}});
    return chips;
}

// Returns positions in m_members instead of copies, so memberRows() and moreMembers() work from
// the same matches. The search looks at names, not e-mails: a member without a name is listed
// while the search is empty and disappears once something is typed. The text is not trimmed, so a
// single blank finds the names that contain a blank.
QList<int> TaskFilterSheetController::matchingMembers() const
{
    QList<int> matches;
    const QString needle = m_search.toLower();
    for (int i = 0; i < m_members.size(); ++i) {
        if (needle.isEmpty()) matches.append(i);
        else if (m_members.at(i).name && m_memberNames.at(i).contains(needle)) matches.append(i);
    }
    return matches;
}

QVariantList TaskFilterSheetController::memberRows() const
{
    QVariantList rows;
    const QList<int> matches = matchingMembers();
    // The cut comes after the matching, so a member far down the list still shows up once the
    // search narrows the matches to ten or fewer.
    for (int i = 0; i < matches.size() && i < shownMembers; ++i) {
        const User& member = m_members.at(matches.at(i));
        const QString name = member.name.value_or(QString());
        // A member without a name gets "?" as initial and the e-mail as label. When no assignee is
        // set, the comparison for "chosen" is false for every row.
        rows.append(QVariantMap{{QStringLiteral("id"), member.id},
                                {QStringLiteral("initial"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
                                {QStringLiteral("label"), member.name ? name : member.email},
                                {QStringLiteral("chosen"), m_filters.assigneeId() == member.id}});
    }
    return rows;
}

QString TaskFilterSheetController::moreMembers() const
{
    const int matches = int(matchingMembers().size());
    // 13 matches give "3 more members...", while exactly 10 give an empty text.
    if (matches <= shownMembers) return {};
    return QString::number(matches - shownMembers) + QStringLiteral(" more members...");
}

bool TaskFilterSheetController::clearAllShown() const
{
    // The direction does not count here: a due-date sort that is merely reversed does not bring up
    // the button.
    return m_filters.hasActiveFilters() || m_sort != TaskSortOption::DueDate;
}

// The set comes in by value, so the caller's filters stay as they are until copyWith() gives the
// new ones. remove() returns false when the word was absent, which is the case for adding it.
QSet<QString> TaskFilterSheetController::toggled(QSet<QString> set, const QString& word)
{
    if (!set.remove(word)) set.insert(word);
    return set;
}

// Choosing the present key again flips the direction; another key starts ascending. From due date
// ascending, a second tap on due date gives descending, and a tap on a different key after that is
// ascending again. The number must be one that sortChips() handed out, as it is cast unchecked.
void TaskFilterSheetController::chooseSort(int option)
{
    const auto chosen = TaskSortOption::Value(option);
    if (chosen == m_sort) {
        m_ascending = !m_ascending;
    } else {
        m_sort = chosen;
        m_ascending = true;
    }
    Q_EMIT changed();
}

void TaskFilterSheetController::toggleStatus(const QString& word)
{
    m_filters = m_filters.copyWith({.statuses = toggled(m_filters.statuses(), word)});
    Q_EMIT changed();
}

void TaskFilterSheetController::togglePriority(const QString& word)
{
    m_filters = m_filters.copyWith({.priorities = toggled(m_filters.priorities(), word)});
    Q_EMIT changed();
}

void TaskFilterSheetController::chooseDue(int filter)
{
    m_filters = m_filters.copyWith({.dueDateFilter = TaskDueDateFilter::Value(filter)});
    Q_EMIT changed();
}

void TaskFilterSheetController::toggleTag(const QString& tag)
{
    m_filters = m_filters.copyWith({.tags = toggled(m_filters.tags(), tag)});
    Q_EMIT changed();
}

void TaskFilterSheetController::setSearch(const QString& text)
{
    // Text that is already held stops here, so a field that writes back the value it was given
    // starts no new round of changed().
    if (m_search == text) return;
    m_search = text;
    Q_EMIT changed();
}

void TaskFilterSheetController::chooseAllMembers()
{
    // The assignee is removed through a flag of its own, not by passing an empty id.
    m_filters = m_filters.copyWith({.clearAssignee = true});
    Q_EMIT changed();
}

void TaskFilterSheetController::chooseMember(const QString& id)
{
    m_filters = m_filters.copyWith({.assigneeId = id});
    Q_EMIT changed();
}

// Resets the working copy only: the page keeps its filters until apply(), and the search text
// stays.
void TaskFilterSheetController::clearAll()
{
    m_filters = TaskFilters::defaults();
    m_sort = TaskSortOption::DueDate;
    m_ascending = true;
    Q_EMIT changed();
}

void TaskFilterSheetController::apply()
{
    // An unset callback is skipped. The members are read one after another as the calls are made,
    // so a callback that called reset() would change what the later ones receive.
    if (onFiltersChanged) onFiltersChanged(m_filters);
    if (onSortChanged) onSortChanged(m_sort);
    if (onSortDirectionChanged) onSortDirectionChanged(m_ascending);
    Q_EMIT closeRequested();
}
