/*
 * Keeps the heights reported per card id and derives the whole placement from them again whenever
 * the model's rows, the columns, the spacing or a height change. All setters end in place(), which
 * replaces the stored tiles, feet and total height and only then emits placed(). The lookups read
 * that last result and compute nothing themselves.
 */
#include "features/home/dashboard/dashboard_masonry.h"

#include <cmath>

void DashboardMasonry::setModel(DashboardCardModel* model)
{
    if (model == m_model) return;
    // The old model's connections are cut by their handles, so its later row changes no longer
    // trigger a placement here.
    for (const auto& c : m_modelConnections) disconnect(c);
    m_modelConnections.clear();
    m_model = model;
    if (m_model) {
        // Every change of the rows' order or number places again; the model has its new rows
        // when these come.
        const auto replace = [this] { place(); };
        m_modelConnections << connect(m_model, &QAbstractItemModel::rowsInserted, this, replace)
                           << connect(m_model, &QAbstractItemModel::rowsRemoved, this, replace)
                           << connect(m_model, &QAbstractItemModel::rowsMoved, this, replace)
                           << connect(m_model, &QAbstractItemModel::modelReset, this, replace)
                           << connect(m_model, &QAbstractItemModel::layoutChanged, this, replace);
    }
    Q_EMIT modelChanged();
    place();
}

void DashboardMasonry::setColumns(int columns)
{
    if (columns == m_columns) return;
    m_columns = columns;
    place();
}

void DashboardMasonry::setSpacing(double spacing)
{
    if (qFuzzyCompare(spacing, m_spacing)) return;
    m_spacing = spacing;
    place();
}

void DashboardMasonry::setHeight(const QString& cardId, double height)
{
    if (cardId.isEmpty()) return;
    // Folding NaN, infinity and negatives into -1 makes the equality test below work, as NaN never
    // equals itself. It also keeps infinity out of stackInOrder, whose own test would let it
    // through.
    if (height < 0 || !std::isfinite(height)) height = -1;
    const auto it = m_heights.constFind(cardId);
    // A repeated report of the same height ends here, so it raises neither the revision nor
    // placed().
    if (it != m_heights.cend() && *it == height) return;
    m_heights.insert(cardId, height);
    place();
}

int DashboardMasonry::columnOf(const QString& cardId) const
{
    const auto it = m_placed.constFind(cardId);
    // Column 0 is also the answer for a card without a place, so the result alone doesn't tell
    // whether the card is placed.
    return it != m_placed.cend() ? it->column : 0;
}

double DashboardMasonry::yOf(const QString& cardId) const
{
    const auto it = m_placed.constFind(cardId);
    return it != m_placed.cend() ? it->y : 0.0;
}

double DashboardMasonry::footOf(int column) const { return column >= 0 && column < m_feet.size() ? m_feet[column] : 0.0; }

void DashboardMasonry::place()
{
    // Without a model the order stays empty, which clears all tiles and leaves each column's foot
    // at 0; the heights are kept for the next model.
    QStringList order;
    if (m_model) {
        order.reserve(m_model->rows().size());
        for (const DashboardCardRow& row : m_model->rows()) order << row.card.id;
    }
    const dashboard_layout::Stacking stacking = dashboard_layout::stackInOrder(order, m_heights, m_columns, m_spacing);
    m_placed.clear();
    for (const dashboard_layout::PlacedTile& tile : stacking.tiles) m_placed.insert(tile.id, tile);
    m_feet = stacking.feet;
    m_height = stacking.height;
    ++m_revision;
    Q_EMIT placed();
}
