/*
 * Holds the dashboard's rows as a Qt list model and brings them up to date without rebuilding
 * tiles that stay. A new list enters through apply(), which fills an empty model by one reset and
 * otherwise edits m_rows in place, with sameRow() telling which kept rows must redraw. Views read
 * the result through data(), and rowFor() gives the same roles for a single card by its id. Tile
 * layouts are not stored in the rows: they are worked out from the row at each read.
 */
#include "features/home/dashboard/dashboard_card_model.h"

#include "models/widget_preview/home_widget_preview.h"
#include "features/home/tiles/widget_tile_presentation.h"
#include "features/home/dashboard/widget_settings_patch.h"

#include <QColor>
#include <QVariantMap>


WidgetTileLayout tileLayoutOf(const DashboardCardRow& row, bool dragHandle)
{
    WidgetTileInputs inputs;
    inputs.content = WidgetTileContent::of(row.card);
    inputs.size = row.size;
    inputs.dismissible = row.card.isDismissible;
    inputs.refreshing = row.refreshing;
    // Dismiss is always wired, while the card's own flag travels separately in dismissible. Size
    // changes depend on the row having a shape id, and settings on values being readable from the
    // card.
    inputs.onDismiss = true;
    inputs.onSetSize = row.shapeId.has_value();
    inputs.onRefresh = row.card.supportsResync();
    inputs.settings = WidgetSettingsValues::fromWidget(row.card).has_value();
    inputs.dragHandle = dragHandle;
    return WidgetTileLayout::decide(inputs);
}

QVariantMap tileLayoutMap(const DashboardCardRow& row, bool dragHandle) { return tileLayoutView(tileLayoutOf(row, dragHandle)); }

DashboardCardModel::DashboardCardModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// A valid parent is itself a row, and rows of a flat list have no children.
int DashboardCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DashboardCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const DashboardCardRow& row = m_rows.at(index.row());
    switch (role) {
    case CardIdRole: return row.card.id;
    case TitleRole: return row.card.title;
    case SubtitleRole: return row.card.subtitle.value_or(QString());
    case GlyphRole: return tileGlyph(row.card);
    case ColorRole: return QColor::fromRgba(row.card.color);
    case ShapeIdRole: return row.shapeId.value_or(QString());
    case SizeRole: return int(row.size);
    case RenderableRole: return HomeWidgetPreview::hasRenderableContent(row.card);
    case RefreshingRole: return row.refreshing;
    // Takes the default dragHandle of true; rowFor() replaces this value.
    case TileRole: return tileLayoutMap(row);
    case WidgetRole: return QVariant::fromValue(row.card);
    default: return {};
    }
}

QHash<int, QByteArray> DashboardCardModel::roleNames() const
{
    return {{CardIdRole, "cardId"},         {TitleRole, "title"},           {SubtitleRole, "subtitle"},
            {GlyphRole, "glyph"},           {ColorRole, "widgetColor"},     {ShapeIdRole, "shapeId"},
            {SizeRole, "tileSize"},         {RenderableRole, "renderable"}, {RefreshingRole, "refreshing"},
            {TileRole, "tile"},             {WidgetRole, "homeWidget"}};
}

// Compares two rows that apply() has already matched by card id, so the id is left out. A
// difference not listed here keeps the old row stored and sends no dataChanged, so a field that a
// role or the tile layout starts to read must be added.
bool DashboardCardModel::sameRow(const DashboardCardRow& a, const DashboardCardRow& b)
{
    const HomeWidget& x = a.card;
    const HomeWidget& y = b.card;
    return a.shapeId == b.shapeId && a.size == b.size && a.refreshing == b.refreshing && x.metadata == y.metadata
        && x.title == y.title && x.subtitle == y.subtitle && x.icon == y.icon && x.iconAsset == y.iconAsset
        && x.color == y.color && x.isDismissible == y.isDismissible && x.actionRoute == y.actionRoute
        && x.description == y.description && x.type == y.type && x.priority == y.priority;
}

int DashboardCardModel::apply(const QList<DashboardCardRow>& next)
{
    const int before = int(m_rows.size());
    int redrawn = 0;
    if (m_rows.isEmpty() && !next.isEmpty()) {
        // The first list comes in one reset, so that a view reads it once and whole (the first
        // of each id stays).
        QList<DashboardCardRow> rows;
        // With cards A, B, A the model gets the rows A, B, and the call returns 2.
        QSet<QString> seen;
        for (const DashboardCardRow& row : next) {
            if (seen.contains(row.card.id)) continue;
            seen.insert(row.card.id);
            rows << row;
        }
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        redrawn = int(m_rows.size());
        m_redraws += redrawn;
        Q_EMIT countChanged();
        ++m_revision;
        Q_EMIT revisionChanged();
        return redrawn;
    }
    // From here the rows are edited in place. An empty list on a filled model leaves wanted empty,
    // so all rows are dropped: the call returns 0 but still signals count and revision.
    QSet<QString> wanted;
    for (const DashboardCardRow& row : next) wanted.insert(row.card.id);
    // Rows whose card went, and repeats of an id (the first stays).
    QSet<QString> seen;
    QList<int> drop;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString& id = m_rows.at(i).card.id;
        if (!wanted.contains(id) || seen.contains(id)) drop << i;
        seen.insert(id);
    }
    // Goes from the back so that the indexes still to come stay right: with 1 and 3 to drop,
    // removing 1 first would shift row 3 to 2.
    for (auto it = drop.crbegin(); it != drop.crend(); ++it) {
        beginRemoveRows({}, *it, *it);
        m_rows.removeAt(*it);
        endRemoveRows();
    }
    // After step i, rows 0 to i carry the ids of the first i + 1 new cards, which is why the
    // search below starts at i + 1.
    for (int i = 0; i < next.size(); ++i) {
        const DashboardCardRow& row = next.at(i);
        if (i < m_rows.size() && m_rows.at(i).card.id == row.card.id) {
            if (!sameRow(m_rows.at(i), row)) {
                m_rows[i] = row;
                // Sent without a role list, which tells views that any role may have changed.
                Q_EMIT dataChanged(index(i), index(i));
                ++redrawn;
            }
            continue;
        }
        int found = -1;
        for (int j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows.at(j).card.id == row.card.id) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            // The row always moves up (found > i), so i is both Qt's destination and the final
            // index. Rows A, B, C becoming C, A, B take one move from 2 to 0, and no redraw if
            // their content is the same.
            beginMoveRows({}, found, found, {}, i);
            m_rows.move(found, i);
            endMoveRows();
            if (!sameRow(m_rows.at(i), row)) {
                m_rows[i] = row;
                Q_EMIT dataChanged(index(i), index(i));
                ++redrawn;
            }
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
            ++redrawn;
        }
    }
    if (m_rows.size() > next.size()) {
        // Only repeated ids of the new list can leave rows over.
        beginRemoveRows({}, int(next.size()), int(m_rows.size()) - 1);
        m_rows.resize(next.size());
        endRemoveRows();
    }
    m_redraws += redrawn;
    if (before != m_rows.size()) Q_EMIT countChanged();
    // A pure reorder changes neither number, so the revision stays; rowFor() looks up by id and
    // gives the same answer after it.
    if (redrawn > 0 || before != m_rows.size()) {
        ++m_revision;
        Q_EMIT revisionChanged();
    }
    return redrawn;
}

QVariantMap DashboardCardModel::rowFor(const QString& cardId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).card.id != cardId) continue;
        QVariantMap out;
        const QHash<int, QByteArray> names = roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) out.insert(QString::fromLatin1(it.value()), data(index(i), it.key()));
        // Overwrites the "tile" entry that the loop filled from data(), so this must come after
        // it.
        out.insert(QStringLiteral("tile"), tileLayoutMap(m_rows.at(i), false));
        return out;
    }
    return {};
}
