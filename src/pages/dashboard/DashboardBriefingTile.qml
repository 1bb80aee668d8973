// The rich body is a component that the tile instantiates; Qt 6.4 cannot do that for a bound
// component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane

// A card's dashboard tile as the briefing's Today tab shows it: built as the layouts build it,
// without a grip, from the card model's row of that id, and redrawn when that row changes.
WidgetTile {
    id: root
    property DashboardBodyController body: null
    readonly property var row: body ? (body.cards.revision, body.cards.rowFor(root.cardId)) : ({})

    objectName: "briefingTile_" + root.cardId
    title: row.title !== undefined ? row.title : ""
    subtitle: row.subtitle !== undefined ? row.subtitle : ""
    glyph: row.glyph !== undefined ? row.glyph : ""
    widgetColor: row.widgetColor !== undefined ? row.widgetColor : AppTheme.accent
    tileSize: row.tileSize !== undefined ? row.tileSize : 0
    tile: row.tile !== undefined ? row.tile : ({})
    refreshing: row.refreshing === true
    homeWidget: row.homeWidget
    audio: body ? body.tileAudio : null
    host: body
    richBody: richBody
    onTapped: body.tapCard(root.cardId)
    onDismissRequested: persistent => body.dismiss(root.cardId, persistent)
    onSizeRequested: size => body.resize(root.cardId, size)
    onRefreshRequested: body.resync(root.cardId)

    Component {
        id: richBody
        RichTileBody {
            id: rich
            property var homeWidget
            property string cardId
            property int tileSize
            property QtObject host
            card: rich.homeWidget
            header: Component {
                Item {
                    implicitHeight: 56
                    WidgetTileHeader {
                        x: 16
                        y: 16
                        width: parent.width - 28
                        height: 40
                        title: root.title
                        glyph: root.glyph
                        widgetColor: root.widgetColor
                        tappable: rich.interactive
                        onTapped: root.body.tapCard(root.cardId)
                    }
                }
            }
            onItemTapped: (itemId, route) => {
                if (route.length > 0) root.body.openRoute(route)
                else root.body.tapCard(root.cardId)
            }
            onOpenRoute: route => root.body.openRoute(route)
            onTapped: root.body.tapCard(root.cardId)
        }
    }
}
