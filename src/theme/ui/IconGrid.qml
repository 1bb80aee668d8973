pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Icon tiles with a label under each and an optional dot, four to a row. `items` is a list of
// { icon (the stem of an SVG under assets/icons), label, highlight, highlightColor, onTap };
// a tap calls the item's onTap (when a function) and reports `tapped(index)`.
Item {
    id: root
    property var items: []
    property int columns: 4
    property real iconSize: 24
    property real spacing: 16
    property real runSpacing: 20
    property real tintOpacity: 0.8
    readonly property real tileWidth: ListKit.iconGridTileWidth(root.width, root.columns, root.spacing)
    signal tapped(int index)

    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        objectName: "iconGridTiles"
        width: root.width
        columns: root.columns
        columnSpacing: root.spacing
        rowSpacing: root.runSpacing
        Repeater {
            model: root.items
            delegate: Item {
                id: tile
                required property var modelData
                required property int index
                objectName: "iconTile_" + tile.index
                width: root.tileWidth
                height: tileColumn.implicitHeight + 16
                InkRipple { id: ripple; radius: 6 }
                Column {
                    id: tileColumn
                    y: 8
                    width: parent.width
                    spacing: 8
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.iconSize
                        height: root.iconSize
                        TintedImage {
                            anchors.fill: parent
                            source: "qrc:/assets/icons/" + tile.modelData.icon + ".svg"
                            color: AppTheme.withOpacity(AppTheme.txtPrimary, root.tintOpacity)
                        }
                        Rectangle {
                            objectName: "iconTileDot"
                            visible: tile.modelData.highlight === true
                            x: parent.width + 4 - width
                            y: -4
                            width: 10
                            height: 10
                            radius: 5
                            color: tile.modelData.highlightColor !== undefined ? tile.modelData.highlightColor : AppTheme.accent
                            border.width: 1.5
                            border.color: AppTheme.bgCard
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(12, 400, 0.6)
                        lineHeight: 1.4
                        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.8)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: mouse => ripple.start(mouse.x, mouse.y)
                    onClicked: {
                        if (typeof tile.modelData.onTap === "function") tile.modelData.onTap()
                        root.tapped(tile.index)
                    }
                }
            }
        }
    }
}
