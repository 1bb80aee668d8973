// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Home

// What the assistant would do next: the card's action queue or the suggested actions. The
// loader is made afresh when the block's key changes (it holds the count), so its own state
// starts over.
Item {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    objectName: "nextBlock"
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: root.width
        property string key: root.tile.nextKey
        onKeyChanged: { loader.active = false; loader.active = true }
        sourceComponent: [null, queue, suggestions][root.tile.next]
    }
    Component {
        id: queue
        // Inset from the card's edges, as the tile's other blocks are.
        Item {
            implicitHeight: queueCard.implicitHeight + 12
            ActionQueueCard {
                id: queueCard
                objectName: "actionQueueCard"
                x: 12
                width: parent.width - 24
                model: root.tile.actionQueueCard
                accent: root.accent
            }
        }
    }
    Component {
        id: suggestions
        TileSuggestedActions {
            tile: root.tile
            accent: root.accent
        }
    }
}
