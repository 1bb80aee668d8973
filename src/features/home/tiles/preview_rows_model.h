#pragma once

// The shown preview rows of one rich tile (also usable for any list of preview items): each row's
// leading element, trailing icon and text, expansion blocks, whether it is expanded, and its play
// button's state. A row is known by its item id: it keeps its expanded state while the same item
// stays in the list, and an audio report touches only the rows whose button changes.

#include "models/widget_preview/widget_preview_records.h"
#include "features/home/tiles/tile_row_view.h"
#include "features/home/tiles/widget_tile_audio_state.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PreviewRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A rich tile's model makes its rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        // TileRowData: the row's head, whether it is expanded, its play button's state and its
        // expansion's blocks; a row's view is set from this one value.
        RowRole = Qt::UserRole + 1,
    };
    Q_ENUM(Role)

    explicit PreviewRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // The rows in order; `hasAudio`: the host gives an audio state (playable rows get a button).
    // The same ids in the same order update in place; rows past the first changed id are removed
    // and inserted again (never a reset).
    void setItems(const QList<HomeWidgetPreviewItem>& items, const QDateTime& now, bool hasAudio,
                  const WidgetTileAudioState& audio);
    // The play buttons after an audio report: dataChanged for the rows whose button changed.
    void setAudio(const WidgetTileAudioState& audio);

    const HomeWidgetPreviewItem* item(int row) const;
    Q_INVOKABLE void toggleExpanded(int row);
    bool isExpanded(int row) const;

    // One expansion's blocks for the view: {kind (RichTile::Block), label, value} for text;
    // {kind, label, percent, fraction, tone} for a meter; {kind, rows: [{title, subtitle, svg,
    // iconPath, tone, accent}]} for rows.
    static QVariantList blockMaps(const WidgetItemExpansion& expansion);

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        HomeWidgetPreviewItem item;
        // What the row's head shows, from the item alone (shared with the row's view).
        std::shared_ptr<const TileRowFields> fields;
        bool playable = false; // its leading element is the play button: audio reports reach it
        int audioButton = 0;
    };
    Row makeRow(const HomeWidgetPreviewItem& item, const QDateTime& now, bool hasAudio, const WidgetTileAudioState& audio) const;

    QList<Row> m_rows;
    QSet<QString> m_expanded;
};
