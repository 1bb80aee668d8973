/*
 * Serves a list of role maps to a view and decides how a new list reaches it. setRows() compares
 * the keys in order: if they match, each row goes through setRow(), which signals just the roles
 * that changedRoles() finds different; otherwise the model resets.
 */
#include "features/onboarding/plans/plan_rows_model.h"

namespace {
const QString kPlanRowKey = QStringLiteral("key");
}

PlanRowsModel::PlanRowsModel(QByteArrayList roles, QObject* parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
}

int PlanRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PlanRowsModel::data(const QModelIndex& index, int role) const
{
    // Role numbers start one past Qt::UserRole, so Qt::UserRole + 2 is column 1; built-in roles
    // such as Qt::DisplayRole come out negative and yield an empty value.
    const int column = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size()) return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> PlanRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i) names.insert(Qt::UserRole + 1 + i, m_roles.at(i));
    return names;
}

int PlanRowsModel::indexOf(const QString& key) const
{
    // With duplicate keys the first row wins.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(kPlanRowKey).toString() == key) return i;
    return -1;
}

void PlanRowsModel::setRows(QList<QVariantMap> rows)
{
    bool sameKeys = rows.size() == m_rows.size();
    for (int i = 0; sameKeys && i < rows.size(); ++i) sameKeys = rows.at(i).value(kPlanRowKey) == m_rows.at(i).value(kPlanRowKey);
    if (!sameKeys) {
        // Compared before the move below empties the incoming list.
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (countChanges) Q_EMIT countChanged();
        return;
    }
    for (int i = 0; i < rows.size(); ++i) setRow(i, std::move(rows[i]));
}

void PlanRowsModel::setRow(int at, QVariantMap row)
{
    if (at < 0 || at >= m_rows.size()) return;
    const QList<int> changed = changedRoles(m_rows.at(at), row);
    // An equal row signals nothing, and a difference confined to entries outside the declared
    // roles leaves the old map in place.
    if (changed.isEmpty()) return;
    m_rows[at] = std::move(row);
    Q_EMIT dataChanged(index(at), index(at), changed);
}

QList<int> PlanRowsModel::changedRoles(const QVariantMap& before, const QVariantMap& after) const
{
    QList<int> changed;
    for (int c = 0; c < m_roles.size(); ++c) {
        const QString name = QString::fromLatin1(m_roles.at(c));
        // A role missing from one map compares as an invalid value, so adding or removing it
        // counts as a change.
        if (after.value(name) != before.value(name)) changed << Qt::UserRole + 1 + c;
    }
    return changed;
}
