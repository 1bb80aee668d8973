#pragma once

// The dashboard body's cards as the layouts read them: one row per card of the body's list (the
// full list, so a row's index is the card's position for drag and drop), with what its tile
// shows already decided in C++. A new list is applied as removals, moves, inserts and in-place
// changes of the rows that differ, so the tiles on screen stay and only changed ones redraw.

#include "models/home_widget.h"
#include "models/widget_preview/widget_tile_size.h"
#include "features/home/tiles/widget_tile_presentation.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

struct DashboardCardRow {
    HomeWidget card;
    std::optional<QString> shapeId;
    WidgetTileSize size = WidgetTileSize::small;
    bool refreshing = false;
};

class DashboardCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard body makes its card model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Moves on with every applied list that changed a row, for bindings over rowFor().
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    enum Role {
        CardIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        GlyphRole,      // the icon font glyph of the card's icon asset, else of its icon
        ColorRole,      // the widget colour; the view derives the accent and the tint from it
        ShapeIdRole,    // empty when none
        SizeRole,       // WidgetTileSize
        RenderableRole, // shown by the grid and the list
        RefreshingRole,
        TileRole,       // the tile's decided layout (see tileLayoutMap)
        WidgetRole,     // the HomeWidget itself, for the rich body
    };

    explicit DashboardCardModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    int revision() const { return m_revision; }
    // The roles of the card with that id by role name, its tile laid out without a drag handle:
    // a tile built outside the layouts (the briefing's Today tab). Empty when no row has it.
    Q_INVOKABLE QVariantMap rowFor(const QString& cardId) const;

    const QList<DashboardCardRow>& rows() const { return m_rows; }
    // Applies the new rows with the fewest changes; gives how many rows were told to redraw or
    // were inserted (a reset counts them all).
    int apply(const QList<DashboardCardRow>& next);
    // Rows redrawn since the model was made (changed, inserted or reset), for the benchmark.
    int redraws() const { return m_redraws; }

Q_SIGNALS:
    void countChanged();
    void revisionChanged();

private:
    static bool sameRow(const DashboardCardRow& a, const DashboardCardRow& b);
    QList<DashboardCardRow> m_rows;
    int m_redraws = 0;
    int m_revision = 0;
};

// How a tile lays out its row (its rich body's row cap and visual among it).
WidgetTileLayout tileLayoutOf(const DashboardCardRow& row, bool dragHandle = true);
// What a tile draws for its row, as a map: "body" (0 small, 1 rich), "rowCap", "showVisual",
// "interactive", "controls", "settingsButton", "moreButton", "sizePicker", "menuRows" (each
// {value, label, icon, destructive}).
QVariantMap tileLayoutMap(const DashboardCardRow& row, bool dragHandle = true);
