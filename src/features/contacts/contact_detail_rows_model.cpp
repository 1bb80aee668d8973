/*
 * Serves rows prepared elsewhere to a view: data() only maps a role to a field, under the name
 * roleNames() gives it. The three writers differ in what the view must redo: setRows() resets it,
 * setChecked() refreshes one role of one row, appendRows() inserts at the end. Views learn of
 * changes only through these notices, so m_rows must change inside them.
 */
#include "features/contacts/contact_detail_rows_model.h"

int ContactDetailRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ContactDetailRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ContactDetailRow& row = m_rows.at(index.row());
    switch (role) {
    case KeyRole: return row.key;
    case IconRole: return row.icon;
    case AssetRole: return row.asset;
    case LabelRole: return row.label;
    case ValueRole: return row.value;
    case AccentRole: return row.accent;
    case SecondaryAccentRole: return row.secondaryAccent;
    case BadgeRole: return row.badge;
    case BadgeSoonRole: return row.badgeSoon;
    case CheckedRole: return row.checked;
    default: return {};
    }
}

QHash<int, QByteArray> ContactDetailRowsModel::roleNames() const
{
    return {{KeyRole, "rowKey"},   {IconRole, "icon"},     {AssetRole, "asset"},          {LabelRole, "label"},
            {ValueRole, "value"},  {AccentRole, "accent"}, {SecondaryAccentRole, "secondaryAccent"},
            {BadgeRole, "badge"},  {BadgeSoonRole, "badgeSoon"}, {CheckedRole, "checked"}};
}

void ContactDetailRowsModel::setRows(QList<ContactDetailRow> rows)
{
    // Taken before the move, since count() reads m_rows itself.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (before != count()) Q_EMIT countChanged();
}

void ContactDetailRowsModel::setChecked(int row, bool checked)
{
    // An unchanged tick returns early too, so no needless dataChanged goes out.
    if (row < 0 || row >= m_rows.size() || m_rows[row].checked == checked) return;
    m_rows[row].checked = checked;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {CheckedRole});
}

void ContactDetailRowsModel::appendRows(const QList<ContactDetailRow>& rows)
{
    if (rows.isEmpty()) return;
    // The last index is inclusive and must be worked out before m_rows grows: 2 rows added to 3
    // announce 3 to 4.
    beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
    Q_EMIT countChanged();
}
