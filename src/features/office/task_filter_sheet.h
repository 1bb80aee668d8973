#pragma once

// The filter sheet's working copy: the page's filters, sort key and direction, changed freely
// while the sheet is open and handed back only by apply() (three signals, each once, in order).
// Closing the sheet any other way drops every change. The assignee search lists at most 10
// members and counts the rest.

#include "features/office/task_card_look.h"
#include "features/office/task_sort_options.h"
#include "models/user.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TaskFilterSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tasks page when it opens the sheet")
    Q_PROPERTY(TaskSortOption::Value sortOption READ sortOption NOTIFY changed)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY changed)
    Q_PROPERTY(QVariantList sortChips READ sortChips NOTIFY changed)
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
    Q_PROPERTY(QVariantList priorityChips READ priorityChips NOTIFY changed)
    Q_PROPERTY(QVariantList dueChips READ dueChips NOTIFY changed)
    Q_PROPERTY(QVariantList tagChips READ tagChips NOTIFY changed)
    Q_PROPERTY(bool showTags READ showTags NOTIFY changed)
    Q_PROPERTY(bool showAssignee READ showAssignee NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(bool allMembersChosen READ allMembersChosen NOTIFY changed)
    Q_PROPERTY(QVariantList memberRows READ memberRows NOTIFY changed)
    Q_PROPERTY(QString moreMembers READ moreMembers NOTIFY changed)
    Q_PROPERTY(bool clearAllShown READ clearAllShown NOTIFY changed)
public:
    static constexpr int shownMembers = 10;

    TaskFilterSheetController(TaskFilters filters, TaskSortOption::Value sortOption, bool sortAscending,
                              QList<User> members, QStringList availableTags, QObject* parent = nullptr);

    // Each opening starts again from the page's values and an empty search.
    void reset(TaskFilters filters, TaskSortOption::Value sortOption, bool sortAscending, QList<User> members,
               QStringList availableTags);

    const TaskFilters& filters() const { return m_filters; }
    TaskSortOption::Value sortOption() const { return m_sort; }
    bool sortAscending() const { return m_ascending; }
    QVariantList sortChips() const;     // {label, value, chosen, ascending}
    QVariantList statusChips() const;   // {word, label, tone, chosen}
    QVariantList priorityChips() const; // {word, label, tone, chosen}
    QVariantList dueChips() const;      // {label, value, chosen}
    QVariantList tagChips() const;      // {tag, chosen}
    bool showTags() const { return !m_tags.isEmpty(); }
    bool showAssignee() const { return !m_members.isEmpty(); }
    QString search() const { return m_search; }
    bool allMembersChosen() const { return !m_filters.assigneeId(); }
    // The first 10 matching members: {id, initial, label, chosen}.
    QVariantList memberRows() const;
    // "3 more members..." past the first 10 matches, else empty.
    QString moreMembers() const;
    bool clearAllShown() const;

    // "Pending", "In Progress": blanks for "_", each word capitalised.
    static QString formatLabel(const QString& word);

    Q_INVOKABLE void chooseSort(int option);
    Q_INVOKABLE void toggleStatus(const QString& word);
    Q_INVOKABLE void togglePriority(const QString& word);
    Q_INVOKABLE void chooseDue(int filter);
    Q_INVOKABLE void toggleTag(const QString& tag);
    Q_INVOKABLE void setSearch(const QString& text);
    Q_INVOKABLE void chooseAllMembers();
    Q_INVOKABLE void chooseMember(const QString& id);
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void apply();

    // The page's actions, each called once by apply(), in this order.
    std::function<void(const TaskFilters&)> onFiltersChanged;
    std::function<void(TaskSortOption::Value)> onSortChanged;
    std::function<void(bool)> onSortDirectionChanged;

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    QList<int> matchingMembers() const;
    static QSet<QString> toggled(QSet<QString> set, const QString& word);

    TaskFilters m_filters;
    TaskSortOption::Value m_sort;
    bool m_ascending;
    QList<User> m_members;
    QStringList m_memberNames; // lower-cased once; empty for a nameless member
    QStringList m_tags;
    QString m_search;
};
