/*
 * Serves one table page to QML as a flat list model: setRows swaps the whole page inside a model
 * reset, and data answers each role from the stored row or from its position.
 */
#include "features/contacts/contact_rows_model.h"

int ContactRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ContactRowsModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, so only the upper bound needs a test.
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ContactTableRow& row = m_rows.at(index.row());
    switch (role) {
    case RowIdRole: return row.rowId;
    case NameRole: return row.name;
    case InitialRole: return row.initial;
    case FirstCellRole: return row.firstCell;
    case SecondCellRole: return row.secondCell;
    case ThirdCellRole: return row.thirdCell;
    case PrivateRole: return row.isPrivate;
    case StripedRole: return index.row() % 2 == 1;
    case LastRole: return index.row() == m_rows.size() - 1;
    case SelectedRole: return row.selected;
    default: return {};
    }
}

QHash<int, QByteArray> ContactRowsModel::roleNames() const
{
    // Delegates bind to these strings, so renaming one breaks the QML without a compile error
    // here.
    return {{RowIdRole, "rowId"},         {NameRole, "name"},           {InitialRole, "initial"},
            {FirstCellRole, "firstCell"}, {SecondCellRole, "secondCell"}, {ThirdCellRole, "thirdCell"},
            {PrivateRole, "isPrivate"},   {StripedRole, "striped"},     {LastRole, "last"},
            {SelectedRole, "selected"}};
}

void ContactRowsModel::setRows(QList<ContactTableRow> rows)
{
    // Taken before the move, since count() reads m_rows. Replacing 25 rows with 25 others resets
    // the views but emits no countChanged.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (before != count()) Q_EMIT countChanged();
}

QString ContactRowsModel::initialOf(const QString& name)
{
    if (name.isEmpty()) return QStringLiteral("?");
    // One user-perceived character: a surrogate pair stays whole.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}
