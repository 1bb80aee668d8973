// The rich body is a component that the tile instantiates; Qt 6.4 cannot do that for a bound
// component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Home

// A card's dashboard tile wired to the dashboard body: the rich card (its rows, visual, audio
// and analysis under the tile's header, on the rich body's own card, over the card's tile model
// that the body keeps) and every tap, dismissal,
// resize and refresh handed to the body. The grid and the list place it in their slots; the
// briefing's Today tab shows it for the open row. The host sets the card's fields.
WidgetTile {
    id: root
    property DashboardBodyController body: null

    richBody: richBody
    onTapped: root.body.tapCard(root.cardId)
    onDismissRequested: persistent => root.body.dismiss(root.cardId, persistent)
    onSizeRequested: size => root.body.resize(root.cardId, size)
    onRefreshRequested: root.body.resync(root.cardId)

    Component {
        id: richBody
        RichTileBody {
            id: rich
            // The card's tile, made and fed by the body.
            tile: root.body.tileFor(root.cardId)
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
            onRefreshRequested: if (rich.tile.supportsResync) root.body.resync(root.cardId)
        }
    }
}
