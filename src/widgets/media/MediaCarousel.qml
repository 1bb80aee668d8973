pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A horizontal strip of tiles over a list of assets; nothing at all for an empty list. A video
// opens in the system's player; an image opens the viewer over the whole list at that item.
Item {
    id: root
    property var assets: []
    property real tileWidth: 48
    property real tileHeight: 48
    property real spacing: 8

    objectName: "mediaCarousel"
    readonly property bool empty: !root.assets || root.assets.length === 0
    implicitWidth: root.empty ? 0 : row.implicitWidth
    implicitHeight: root.empty ? 0 : root.tileHeight
    visible: !root.empty

    Flickable {
        anchors.fill: parent
        contentWidth: row.implicitWidth
        contentHeight: root.tileHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: row
            spacing: root.spacing
            Repeater {
                model: root.assets
                MediaTile {
                    id: tile
                    required property var modelData
                    required property int index
                    width: root.tileWidth
                    height: root.tileHeight
                    asset: tile.modelData
                    onTapped: {
                        if (tile.video) MediaAssets.openVideo(tile.modelData)
                        else viewer.show(root.assets, tile.index)
                    }
                }
            }
        }
    }
    MediaViewer { id: viewer }
}
