// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Home

// A card's dashboard tile as the briefing's Today tab shows it: the dashboard's own tile,
// without a grip, filled from the card model's row of that id and redrawn when that row changes.
DashboardTile {
    id: root
    readonly property var row: root.body ? (root.body.cards.revision, root.body.cards.rowFor(root.cardId)) : ({})

    objectName: "briefingTile_" + root.cardId
    title: root.row.title !== undefined ? root.row.title : ""
    subtitle: root.row.subtitle !== undefined ? root.row.subtitle : ""
    glyph: root.row.glyph !== undefined ? root.row.glyph : ""
    widgetColor: root.row.widgetColor !== undefined ? root.row.widgetColor : AppTheme.accent
    tileSize: root.row.tileSize !== undefined ? root.row.tileSize : 0
    tile: root.row.tile !== undefined ? root.row.tile : ({})
    refreshing: root.row.refreshing === true
}
