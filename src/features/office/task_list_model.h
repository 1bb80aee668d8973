#pragma once

// The rows of the task list: one header per status section, then the section's tasks flattened
// depth first through the provider (its cached copy of each task, the children of an expanded
// task below it to any depth, a loading row while they come). "Done" and "Cancelled" fold and
// start closed. Every change is applied as the rows it touches: a replaced task is one
// dataChanged, an expanded parent an insert below it, never a reset of the whole list.

#include "features/office/task_card_look.h"
#include "features/office/task_sort_options.h"
#include "models/task.h"
#include "models/user.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TaskStateProvider;

class TaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task list's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Kind { HeaderRow, TaskRow, LoadingRow };
    Q_ENUM(Kind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        RowKeyRole,
        DepthRole,
        InsetRole,
        TaskIdRole,
        LookRole,
        ExpandedRole,
        ExpandableRole,
        UpdatingRole,
        TitleRole,       // a header's section title
        CountRole,       // a header's own tasks, children not counted
        ToneRole,        // a header's OfficeTone
        FoldableRole,
        OpenRole,
        StatusWordRole,  // a header's section word
    };

    static constexpr int insetPerDepth = 24;

    // now: the clock's present time, read at each change.
    TaskListModel(TaskStateProvider& provider, std::function<QDateTime()> now, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    void setTasks(QList<Task> tasks);
    void setMembers(QList<User> members);
    void setWide(bool wide);
    void setUpdating(const QSet<QString>& ids);
    // Opens or closes a folding section ("COMPLETED" or "CANCELLED").
    void toggleSection(const QString& statusWord);
    bool sectionOpen(const QString& statusWord) const;

    // The task a row shows (its cached copy); null for a header or loading row.
    const Task* taskAt(int row) const;
    // The first row showing the task; -1 when none.
    int rowOf(const QString& taskId) const;

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        Kind kind = TaskRow;
        QString key;
        int depth = 0;
        Task task;
        bool expanded = false;
        bool expandable = false;
        bool updating = false;
        QString title;
        int count = 0;
        OfficeTone::Value tone = OfficeTone::Secondary;
        bool foldable = false;
        bool open = true;
        QString word;
        bool sameLook(const Row& other) const;
    };

    void rebuild();
    void flatten(const Task& task, int depth, const QString& path, QList<Row>& rows) const;
    void apply(QList<Row> next);

    TaskStateProvider& m_provider;
    std::function<QDateTime()> m_now;
    QList<Task> m_tasks;
    QList<User> m_members;
    QSet<QString> m_updating;
    bool m_wide = false;
    bool m_completedOpen = false;
    bool m_cancelledOpen = false;
    QList<Row> m_rows;
};
