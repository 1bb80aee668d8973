/*
 * Keeps two flag lists in step with the proposed rows, one for keeping and one for expanding, and
 * hands them to QML as variant lists. A toggle flips one flag and emits changed(), which tells
 * bindings to read the flag properties again, while the row maps stay constant. The dropped
 * indices and the all-dropped state are worked out from the keep flags on each call, so no second
 * record can drift from them.
 */
#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"

#include "utils/provider_icons.h"

#include <QVariantMap>

// Both flag lists take their size from m_rows, not from the moved-from parameter; this relies on
// m_rows being declared before them.
BatchProposalTableState::BatchProposalTableState(QString heading, QList<BatchProposalRow> rows, QObject* parent)
    : QObject(parent)
    , m_heading(std::move(heading))
    , m_rows(std::move(rows))
    , m_keepFlags(m_rows.size(), true)
    , m_expanded(m_rows.size(), false)
{
}

QVariantList BatchProposalTableState::rowMaps() const
{
    QVariantList out;
    for (const BatchProposalRow& row : m_rows) {
        QStringList icons;
        for (const QString& word : row.platforms) {
            // A word without an icon is skipped, so a row can have fewer icons than platform
            // words.
            if (const std::optional<QString> asset = providerIconAsset(word)) icons.append(*asset);
        }
        out.append(QVariantMap{
            {QStringLiteral("title"), row.title},
            {QStringLiteral("badge"), row.badge.value_or(QString())},
            {QStringLiteral("description"), row.description.value_or(QString())},
            {QStringLiteral("detailLines"), row.detailLines},
            {QStringLiteral("platformIcons"), icons},
        });
    }
    return out;
}

QVariantList BatchProposalTableState::keepFlagList() const
{
    QVariantList out;
    for (bool keep : m_keepFlags) out.append(keep);
    return out;
}

QVariantList BatchProposalTableState::expandedFlagList() const
{
    QVariantList out;
    for (bool open : m_expanded) out.append(open);
    return out;
}

QList<int> BatchProposalTableState::droppedIndices() const
{
    QList<int> out;
    for (int i = 0; i < m_keepFlags.size(); ++i) {
        if (!m_keepFlags.at(i)) out.append(i);
    }
    return out;
}

bool BatchProposalTableState::allDropped() const
{
    // An empty table does not count as all dropped.
    return !m_keepFlags.isEmpty() && !m_keepFlags.contains(true);
}

void BatchProposalTableState::toggleKeep(int row)
{
    if (row < 0 || row >= m_keepFlags.size()) return;
    m_keepFlags[row] = !m_keepFlags.at(row);
    Q_EMIT changed();
}

void BatchProposalTableState::toggleExpanded(int row)
{
    // A row without detail lines stays closed and emits nothing. The range check must come first,
    // because at() needs a valid index.
    if (row < 0 || row >= m_expanded.size() || m_rows.at(row).detailLines.isEmpty()) return;
    m_expanded[row] = !m_expanded.at(row);
    Q_EMIT changed();
}
