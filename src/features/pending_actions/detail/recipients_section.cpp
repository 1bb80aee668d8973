/*
 * Presents a pending action's recipients as a flat list model with a selection of those still to
 * approve. setRecord rebuilds the rows and an index from key to rows, leaving the selection alone.
 * The selection is held twice, as a set for lookups and a list in the order of choosing, so both
 * must change together. Selection changes go through notifySelected, which finds the affected rows
 * by key.
 */
#include "recipients_section.h"

RecipientsSection::RecipientsSection(QObject* parent)
    : QAbstractListModel(parent)
{
}

void RecipientsSection::setRecord(const Json& record)
{
    beginResetModel();
    m_rows.clear();
    m_rowsByKey.clear();
    m_approved = 0;
    const Json maps = pending_action::recipientMaps(pending_action::payload(record));
    m_rows.reserve(maps.size());
    for (const Json& map : maps) {
        pending_action::PendingRecipient r = pending_action::PendingRecipient::fromJson(map);
        if (r.approved) ++m_approved;
        // Taken before the push, the size is the new row's index. A key may occur on several rows;
        // rows without one are left out and cannot be selected.
        if (!r.key.isEmpty()) m_rowsByKey[r.key].append(static_cast<int>(m_rows.size()));
        m_rows.push_back(std::move(r));
    }
    // Set before the reset ends, so views reading again see rows and status of the same record.
    m_status = pending_action::status(record);
    m_fromStrategy = !pending_action::text(record, "strategyId").isEmpty();
    endResetModel();
    Q_EMIT recipientsChanged();
}

QString RecipientsSection::summaryLine() const
{
    const int n = count();
    return QString::number(n) + QStringLiteral(" recipient") + (n == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" · ") + QString::number(m_approved) + QStringLiteral(" already approved");
}

QString RecipientsSection::approveSelectedLabel() const
{
    if (m_selection.isEmpty()) return QStringLiteral("Approve selected");
    // Counts keys, not rows: two rows sharing a key count once.
    return QStringLiteral("Approve selected (") + QString::number(m_selection.size()) + QLatin1Char(')');
}

bool RecipientsSection::isSelected(const QString& key) const { return !key.isEmpty() && m_selected.contains(key); }

void RecipientsSection::toggle(int row)
{
    if (row < 0 || row >= count() || processed()) return;
    const auto& r = m_rows[static_cast<size_t>(row)];
    // The same conditions as InteractiveRole in data(); keep the two in step.
    if (r.key.isEmpty() || r.approved) return;
    // remove() reports whether the key was there, which decides between deselecting and selecting.
    if (m_selected.remove(r.key)) {
        m_selection.removeOne(r.key);
    } else {
        m_selected.insert(r.key);
        m_selection.append(r.key);
    }
    notifySelected(r.key);
    Q_EMIT selectionChanged();
}

void RecipientsSection::clearSelection()
{
    if (m_selection.isEmpty()) return;
    // The copy outlives the clearing. Both containers are emptied before any signal, so that views
    // asking isSelected during the loop get false.
    const QStringList was = m_selection;
    m_selection.clear();
    m_selected.clear();
    for (const QString& key : was) notifySelected(key);
    Q_EMIT selectionChanged();
}

void RecipientsSection::notifySelected(const QString& key)
{
    // An unknown key yields an empty list, so nothing is emitted.
    for (int row : m_rowsByKey.value(key)) {
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {SelectedRole});
    }
}

// A valid parent is a row, and rows of a flat list have no children.
int RecipientsSection::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecipientsSection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    const auto& r = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case KeyRole: return r.key;
    case NameRole: return r.displayName;
    case ChannelRole: return r.channel.toUpper();
    case DraftRole: return r.draftedText;
    case ApprovedRole: return r.approved;
    case SelectedRole: return isSelected(r.key);
    case InteractiveRole: return !r.key.isEmpty() && !r.approved && !processed();
    default: return {};
    }
}

QHash<int, QByteArray> RecipientsSection::roleNames() const
{
    // Delegates bind to these names, so renaming one here breaks them without a compile error.
    return {{KeyRole, "recipientKey"},   {NameRole, "displayName"},   {ChannelRole, "channel"},
            {DraftRole, "draftedText"},  {ApprovedRole, "approved"},  {SelectedRole, "selected"},
            {InteractiveRole, "interactive"}};
}
