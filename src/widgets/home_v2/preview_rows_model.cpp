/*
 * Lists a tile's preview items for a view, with most display values worked out in advance.
 * setItems turns each item into a Row through makeRow and then updates, removes or inserts only
 * the rows it has to. data reads the stored values, except for the expanded flag and the expansion
 * blocks, which it derives on request. setAudio refreshes the audio button states without
 * rebuilding rows. The expanded state is kept in m_expanded by item id, not in the row, so it
 * outlasts a rebuild while the id is still listed.
 */
#include "widgets/home_v2/preview_rows_model.h"

#include "widgets/home_v2/rich_tile_enums.h"
#include "widgets/home_v2/tile_media_rules.h"
#include "widgets/home_v2/tile_row_rules.h"

#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <QColor>

#include <algorithm>

namespace {
// An empty path stays empty instead of becoming a bare "qrc:/"; "a/b.svg" becomes "qrc:/a/b.svg".
QString qrc(const QString& path) { return path.isEmpty() ? QString() : QStringLiteral("qrc:/") + path; }

// The order matters: roleNames gives these keys consecutive role numbers from ItemIdRole on, so
// "title" gets ItemIdRole + 1. A key added or moved here needs the same change in the role enum,
// or the view reads one value under another's name.
const char* const kKeys[] = {"itemId", "title", "subtitle", "leading", "dotTone", "dotAccent", "iconPath",
                             "chipMonth", "chipDay", "chipAccent", "badge", "trailingIcon", "trailingIconSource",
                             "trailingIconSize", "trailingText", "trailingTone", "hasExpansion"};
} // namespace

PreviewRowsModel::PreviewRowsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int PreviewRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> PreviewRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    int role = ItemIdRole;
    for (const char* key : kKeys) names.insert(role++, key);
    // These three are not slots of Row::view, so they are named one by one and data answers them
    // in its switch.
    names.insert(ExpandedRole, "expanded");
    names.insert(BlocksRole, "blocks");
    names.insert(AudioButtonRole, "audioButton");
    return names;
}

QVariant PreviewRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case ExpandedRole: return m_expanded.contains(row.item.id);
    case BlocksRole: return row.item.expansion ? blockMaps(*row.item.expansion) : QVariantList();
    case AudioButtonRole: return row.audioButton;
    default: break;
    }
    // The range check keeps the subtraction inside the view array; other roles, such as
    // Qt::DisplayRole, get an invalid variant.
    if (role >= ItemIdRole && role <= HasExpansionRole) return row.view[size_t(role - ItemIdRole)];
    return {};
}

// Works out everything the stored roles need. The trailing text is formatted against `now` here,
// so it stays as it is until setItems builds the row again.
PreviewRowsModel::Row PreviewRowsModel::makeRow(const HomeWidgetPreviewItem& item, const QDateTime& now, bool hasAudio,
                                                const WidgetTileAudioState& audio) const
{
    Row row;
    row.item = item;
    const RowLeading leading = resolveLeading(item, hasAudio);
    const TrailingGlyph glyph = trailingGlyph(item);
    // Stores a value in the slot that data reads back, the role's distance from ItemIdRole. It
    // fits only the roles from ItemIdRole to HasExpansionRole.
    const auto v = [&row](Role role, QVariant value) { row.view[size_t(role - ItemIdRole)] = std::move(value); };
    v(ItemIdRole, item.id);
    v(TitleRole, item.title);
    v(SubtitleRole, item.subtitle.value_or(QString()));
    v(LeadingRole, int(leading.kind)); // RowLeadingKind follows RichTile::Leading
    v(DotToneRole, int(leading.tone.value()));
    v(DotAccentRole, leading.usesAccent());
    v(IconPathRole, qrc(leading.iconPath));
    v(ChipMonthRole, leading.month);
    v(ChipDayRole, leading.day);
    v(ChipAccentRole, QColor::fromRgba(leading.chipAccent));
    v(BadgeRole, leading.extension);
    v(TrailingIconRole, int(glyph.kind)); // TrailingGlyph::Kind follows RichTile::TrailingIcon
    // Only an svg glyph's source is a resource path that needs the prefix; for the other kinds the
    // source is passed on unchanged.
    v(TrailingIconSourceRole, glyph.kind == TrailingGlyph::svg ? qrc(glyph.source) : glyph.source);
    v(TrailingIconSizeRole, glyph.size);
    v(TrailingTextRole, item.trailing ? formatTrailing(*item.trailing, now) : QString());
    v(TrailingToneRole, item.trailing ? int(item.trailing->tone.value()) : 0);
    v(HasExpansionRole, item.expansion && !item.expansion->isEmpty());
    row.playable = leading.kind == RowLeadingKind::audio;
    // A row that is not playable keeps 0, and setAudio relies on `playable` to pass over it.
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
    // Ids that left the list lose their expanded state, so an item that comes back later starts
    // collapsed.
    m_expanded.intersect(present);
    // The rows that keep their item (the same id at the same place) update in place; from the
    // first that does not, the old rows go and the new ones come, so that a longer or shorter list
    // of the same items (another row cap) makes or drops only the rows at its end.
    qsizetype kept = 0;
    // With old ids a, b, c and new ids a, c, `kept` ends at 1: row 0 is updated in place, rows 1
    // to 2 are removed and c is inserted again at row 1. With new ids a, b, c, d it ends at 3 and
    // only row 3 is inserted.
    const qsizetype common = std::min(rows.size(), m_rows.size());
    while (kept < common && rows.at(kept).item.id == m_rows.at(kept).item.id) ++kept;
    for (qsizetype i = 0; i < kept; ++i) {
        // Compared before the move below overwrites the old row. The JSON comparison covers item
        // data that has no slot in the view, such as the contents of the expansion that BlocksRole
        // reads.
        const bool changed = rows.at(i).view != m_rows.at(i).view || rows.at(i).audioButton != m_rows.at(i).audioButton
            || rows.at(i).item.toJson() != m_rows.at(i).item.toJson();
        m_rows[i] = std::move(rows[i]);
        if (changed) Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    const qsizetype oldCount = m_rows.size();
    if (kept < oldCount) {
        // The model's last row index is inclusive, hence the - 1. The rows must change between the
        // begin and end calls, or attached views lose track of them.
        beginRemoveRows({}, int(kept), int(oldCount) - 1);
        m_rows.remove(kept, oldCount - kept);
        endRemoveRows();
    }
    if (kept < rows.size()) {
        beginInsertRows({}, int(kept), int(rows.size()) - 1);
        // Starts at `kept` because the entries before it have already been moved into m_rows.
        for (qsizetype i = kept; i < rows.size(); ++i) m_rows.append(std::move(rows[i]));
        endInsertRows();
    }
    // Compares the final size with the first one, so replacing two rows by two others gives no
    // count signal.
    if (m_rows.size() != oldCount) Q_EMIT countChanged();
}

void PreviewRowsModel::setAudio(const WidgetTileAudioState& audio)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.playable) continue;
        const int button = int(audioButtonState(row.item.id, audio));
        // Rows whose button stays the same send nothing, and the others name only AudioButtonRole,
        // so an audio update does not make the view read the whole row again.
        if (button == row.audioButton) continue;
        row.audioButton = button;
        Q_EMIT dataChanged(index(int(i)), index(int(i)), {AudioButtonRole});
    }
}

// Null for a row out of range. The pointer leads into m_rows, so it must not be kept across a
// setItems call.
const HomeWidgetPreviewItem* PreviewRowsModel::item(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).item : nullptr;
}

void PreviewRowsModel::toggleExpanded(int row)
{
    const HomeWidgetPreviewItem* it = item(row);
    if (!it || !it->expansion || it->expansion->isEmpty()) return;
    // QSet::remove returns true when the id was there, which collapses the row; otherwise the id
    // is inserted and the row expands.
    if (!m_expanded.remove(it->id)) m_expanded.insert(it->id);
    Q_EMIT dataChanged(index(row), index(row), {ExpandedRole});
}

bool PreviewRowsModel::isExpanded(int row) const
{
    const HomeWidgetPreviewItem* it = item(row);
    return it && m_expanded.contains(it->id);
}

// Flattens the expansion's polymorphic blocks into maps, in their order. "kind" tells the reader
// which other keys a map has: a text block has "label" and "value", a rows block has "rows".
QVariantList PreviewRowsModel::blockMaps(const WidgetItemExpansion& expansion)
{
    QVariantList out;
    for (const auto& block : expansion.blocks) {
        QVariantMap m;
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
            // A block of another type adds no map, so the result can be shorter than the list of
            // blocks.
            continue;
        }
        out.append(m);
    }
    return out;
}
