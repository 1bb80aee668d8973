/*
 * Turns preview items into list rows and applies each new list as the smallest set of row updates,
 * removals and insertions that a shared prefix of ids allows. makeRow works out what depends on
 * the item, the time and the audio state; data adds the expanded state and the expansion blocks
 * when a row is read. Audio reports take a shorter path through setAudio, which touches nothing
 * but the button of playable rows. Expanded state is held by item id apart from the rows, so it
 * survives their being replaced.
 */
#include "features/home/tiles/preview_rows_model.h"

#include "features/home/tiles/rich_tile_enums.h"
#include "features/home/tiles/tile_media_rules.h"
#include "features/home/tiles/tile_row_rules.h"

#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <QColor>

#include <algorithm>

namespace {
// An empty path stays empty so that the view sees no source; with the prefix it would look like
// one. "a/b.svg" becomes "qrc:/a/b.svg".
QString qrc(const QString& path) { return path.isEmpty() ? QString() : QStringLiteral("qrc:/") + path; }

} // namespace

PreviewRowsModel::PreviewRowsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int PreviewRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> PreviewRowsModel::roleNames() const { return {{RowRole, "row"}}; }

QVariant PreviewRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != RowRole) return {};
    const Row& row = m_rows.at(index.row());
    TileRowData data;
    // The view shares the row's immutable fields through the pointer, so reading a row does not
    // copy its texts.
    data.fields = row.fields;
    data.expanded = m_expanded.contains(row.item.id);
    data.audioButton = row.audioButton;
    // hasExpansion is set only when the item has a non-empty expansion, which is what makes the
    // dereference valid.
    if (row.fields->hasExpansion) data.blocks = blockMaps(*row.item.expansion);
    return QVariant::fromValue(data);
}

// Changes no state of the model, so setItems can build the whole new list before it touches the
// old one.
PreviewRowsModel::Row PreviewRowsModel::makeRow(const HomeWidgetPreviewItem& item, const QDateTime& now, bool hasAudio,
                                                const WidgetTileAudioState& audio) const
{
    Row row;
    row.item = item;
    const RowLeading leading = resolveLeading(item, hasAudio);
    const TrailingGlyph glyph = trailingGlyph(item);
    auto fields = std::make_shared<TileRowFields>();
    fields->itemId = item.id;
    fields->title = item.title;
    fields->subtitle = item.subtitle.value_or(QString());
    fields->leading = int(leading.kind); // RowLeadingKind follows RichTile::Leading
    fields->dotTone = int(leading.tone.value());
    fields->dotAccent = leading.usesAccent();
    fields->iconPath = qrc(leading.iconPath);
    fields->chipMonth = leading.month;
    fields->chipDay = leading.day;
    fields->chipAccent = QColor::fromRgba(leading.chipAccent);
    fields->badge = leading.extension;
    fields->trailingIcon = int(glyph.kind); // TrailingGlyph::Kind follows RichTile::TrailingIcon
    fields->trailingIconSource = glyph.kind == TrailingGlyph::svg ? qrc(glyph.source) : glyph.source;
    fields->trailingIconSize = glyph.size;
    // The text depends on the time passed in, so the same item can give a changed row on a later
    // call.
    fields->trailingText = item.trailing ? formatTrailing(*item.trailing, now) : QString();
    fields->trailingTone = item.trailing ? int(item.trailing->tone.value()) : 0;
    // An expansion without content counts as none, the same test toggleExpanded makes.
    fields->hasExpansion = item.expansion && !item.expansion->isEmpty();
    row.fields = std::move(fields);
    // Settled when the row is made, from a leading element chosen with hasAudio. A change of
    // hasAudio therefore needs setItems; setAudio cannot make a row playable.
    row.playable = leading.kind == RowLeadingKind::audio;
    // The 0 of a row that is not playable equals RichTile::Play, so the button state means
    // something only beside an audio leading element.
    row.audioButton = row.playable ? int(audioButtonState(item.id, audio)) : 0;
    return row;
}

void PreviewRowsModel::setItems(const QList<HomeWidgetPreviewItem>& items, const QDateTime& now, bool hasAudio,
                                const WidgetTileAudioState& audio)
{
    QList<Row> rows;
    rows.reserve(items.size());
    QSet<QString> present;
    for (const HomeWidgetPreviewItem& item : items) {
        rows.append(makeRow(item, now, hasAudio, audio));
        present.insert(item.id);
    }
    // An item that leaves the list loses its expanded state and comes back folded. This runs
    // before the first signal, so a view that reads a row in answer gets the pruned state.
    m_expanded.intersect(present);
    // The rows that keep their item (the same id at the same place) update in place; from the
    // first that does not, the old rows go and the new ones come, so that a longer or shorter list
    // of the same items (another row cap) makes or drops only the rows at its end.
    qsizetype kept = 0;
    // Going from a, b, c to a, b, x, d keeps 2 rows, removes row 2 and inserts rows 2 to 3. Going
    // from a, b, c to a, b keeps 2 and only removes row 2.
    const qsizetype common = std::min(rows.size(), m_rows.size());
    while (kept < common && rows.at(kept).item.id == m_rows.at(kept).item.id) ++kept;
    for (qsizetype i = 0; i < kept; ++i) {
        // Decided before the new row is moved from. The fields are compared by value, as each
        // makeRow allocates its own, and the items as JSON too, because the fields hold no more
        // than a flag for the expansion.
        const bool changed = *rows.at(i).fields != *m_rows.at(i).fields || rows.at(i).audioButton != m_rows.at(i).audioButton
            || rows.at(i).item.toJson() != m_rows.at(i).item.toJson();
        // Stored even when nothing visible changed, so that the row carries the newest item.
        m_rows[i] = std::move(rows[i]);
        if (changed) Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    const qsizetype oldCount = m_rows.size();
    if (kept < oldCount) {
        // The last row is inclusive. Views rely on the begin and end calls enclosing the change,
        // so m_rows must not be altered outside them.
        beginRemoveRows({}, int(kept), int(oldCount) - 1);
        m_rows.remove(kept, oldCount - kept);
        endRemoveRows();
    }
    if (kept < rows.size()) {
        beginInsertRows({}, int(kept), int(rows.size()) - 1);
        // After the removal exactly the kept rows are left, so appending puts each new row at its
        // own index i, as announced.
        for (qsizetype i = kept; i < rows.size(); ++i) m_rows.append(std::move(rows[i]));
        endInsertRows();
    }
    // Compares the total, not the work done: going from a, b to a, c removes and inserts a row but
    // leaves the count at 2, with no signal.
    if (m_rows.size() != oldCount) Q_EMIT countChanged();
}

void PreviewRowsModel::setAudio(const WidgetTileAudioState& audio)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.playable) continue;
        const int button = int(audioButtonState(row.item.id, audio));
        // Reports can come often during playback; a row whose button stays the same emits nothing.
        if (button == row.audioButton) continue;
        row.audioButton = button;
        Q_EMIT dataChanged(index(int(i)), index(int(i)), {RowRole});
    }
}

const HomeWidgetPreviewItem* PreviewRowsModel::item(int row) const
{
    // Null for a row out of range, including the -1 that the tile uses for no active row. The
    // pointer goes into m_rows, so it must not be held across setItems.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).item : nullptr;
}

void PreviewRowsModel::toggleExpanded(int row)
{
    const HomeWidgetPreviewItem* it = item(row);
    if (!it || !it->expansion || it->expansion->isEmpty()) return;
    // remove returns true when the id was there, so one call folds an open row and otherwise the
    // id is added.
    if (!m_expanded.remove(it->id)) m_expanded.insert(it->id);
    Q_EMIT dataChanged(index(row), index(row), {RowRole});
}

bool PreviewRowsModel::isExpanded(int row) const
{
    const HomeWidgetPreviewItem* it = item(row);
    return it && m_expanded.contains(it->id);
}

QVariantList PreviewRowsModel::blockMaps(const WidgetItemExpansion& expansion)
{
    QVariantList out;
    for (const auto& block : expansion.blocks) {
        QVariantMap m;
        // The kind is found by type, and each branch writes its own set of keys; the view has to
        // look at "kind" before it reads the others.
        if (const auto* text = dynamic_cast<const TextDetailBlock*>(block.get())) {
            m.insert(QStringLiteral("kind"), int(RichTile::TextBlock));
            m.insert(QStringLiteral("label"), text->label ? text->label->toUpper() : QString());
            m.insert(QStringLiteral("value"), text->value);
        } else if (const auto* meter = dynamic_cast<const MeterDetailBlock*>(block.get())) {
            m.insert(QStringLiteral("kind"), int(RichTile::MeterBlock));
            m.insert(QStringLiteral("label"), meter->label.toUpper());
            m.insert(QStringLiteral("percent"), meterPercent(meter->value));
            m.insert(QStringLiteral("fraction"), meterFraction(meter->value));
            m.insert(QStringLiteral("tone"), int(meter->tone.value()));
        } else if (const auto* rows = dynamic_cast<const RowsDetailBlock*>(block.get())) {
            m.insert(QStringLiteral("kind"), int(RichTile::RowsBlock));
            QVariantList list;
            for (const WidgetDetailRow& r : rows->items) {
                const DetailRowLeading leading = detailRowLeading(r);
                list.append(QVariantMap{{QStringLiteral("title"), r.title},
                                        {QStringLiteral("subtitle"), r.subtitle.value_or(QString())},
                                        {QStringLiteral("svg"), leading.svg},
                                        {QStringLiteral("iconPath"), qrc(leading.iconPath)},
                                        {QStringLiteral("tone"), int(leading.tone.value())},
                                        {QStringLiteral("accent"), leading.usesAccent}});
            }
            m.insert(QStringLiteral("rows"), list);
        } else {
            // A block of another type is left out altogether, so the view does not get a map
            // without a kind.
            continue;
        }
        out.append(m);
    }
    return out;
}
