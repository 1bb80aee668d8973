/*
 * Keeps an editable list of locations for a view, pairing a heap-made text holder with a
 * head-office flag in each row. Name edits arrive through the holder's textChanged signal, while
 * rows and flags change through the model's own methods. The row, the signal connection and the
 * holder's lifetime have to end together, so a holder is disconnected before it is destroyed.
 */
#include "features/onboarding/research/operates_rows_model.h"

OperatesRowsModel::OperatesRowsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

OperatesRowsModel::~OperatesRowsModel() { releaseHolders(); }

int OperatesRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant OperatesRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case HolderRole:
        return QVariant::fromValue(static_cast<QObject*>(row.holder));
    case IsHqRole:
        return row.isHq;
    case HasNameRole:
        return row.hasName();
    default:
        return {};
    }
}

QHash<int, QByteArray> OperatesRowsModel::roleNames() const
{
    return {{HolderRole, "holder"}, {IsHqRole, "isHq"}, {HasNameRole, "hasName"}};
}

bool OperatesRowsModel::anyNamed() const
{
    for (const Row& row : m_rows)
        if (row.hasName()) return true;
    return false;
}

SectionTextHolder* OperatesRowsModel::holderFor(const QString& name)
{
    auto* holder = new SectionTextHolder(name, this);
    // The row is looked up by holder pointer on each edit, because a captured row number would go
    // stale once an earlier row is removed. Only HasNameRole is announced: the holder pointer
    // stays the same and its text has its own notify signal.
    connect(holder, &SectionTextHolder::textChanged, this, [this, holder] {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).holder != holder) continue;
            Q_EMIT dataChanged(index(i), index(i), {HasNameRole});
            break;
        }
        Q_EMIT edited();
    });
    return holder;
}

void OperatesRowsModel::reset(const QList<OperatesLocationSeed>& seeds)
{
    // Taken before the rows go, so replacing three rows with three others resets the view without
    // a countChanged.
    const qsizetype before = m_rows.size();
    beginResetModel();
    releaseHolders();
    m_rows.clear();
    for (const OperatesLocationSeed& seed : seeds) m_rows << Row{holderFor(seed.name), seed.isHq};
    endResetModel();
    if (before != m_rows.size()) Q_EMIT countChanged();
}

void OperatesRowsModel::append()
{
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows << Row{holderFor(QString()), false};
    endInsertRows();
    Q_EMIT countChanged();
}

void OperatesRowsModel::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size()) return;
    beginRemoveRows({}, index, index);
    SectionTextHolder* holder = m_rows.takeAt(index).holder;
    endRemoveRows();
    if (holder) {
        disconnect(holder, nullptr, this, nullptr);
        // Deletion waits for the event loop, so a call still running inside this holder can finish
        // first.
        holder->deleteLater();
    }
    Q_EMIT countChanged();
}

void OperatesRowsModel::toggleHq(int at)
{
    if (at < 0 || at >= m_rows.size()) return;
    // Read before the loop clears the flag, or a second toggle could not switch it off. Flags
    // true, false, false with at = 2 become false, false, true; the same call again leaves all
    // three false.
    const bool was = m_rows.at(at).isHq;
    for (Row& row : m_rows) row.isHq = false;
    m_rows[at].isHq = !was;
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {IsHqRole});
}

void OperatesRowsModel::releaseHolders()
{
    for (Row& row : m_rows) {
        if (!row.holder) continue;
        SectionTextHolder* holder = row.holder;
        row.holder = nullptr;
        disconnect(holder, nullptr, this, nullptr);
        delete holder;
    }
}
