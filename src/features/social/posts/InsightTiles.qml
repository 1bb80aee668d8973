pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The metrics of a post as a wrapping flow of 100-wide tiles, 12 apart: each its value over
// its readable name.
Flow {
    id: root
    property var tiles: []
    spacing: 12

    Repeater {
        model: root.tiles
        delegate: Rectangle {
            id: tile
            required property var modelData
            objectName: "insightTile"
            width: 100
            height: tileColumn.implicitHeight + 16
            radius: 8
            color: AppTheme.bgSecondary
            Column {
                id: tileColumn
                x: 12
                y: 8
                width: parent.width - 24
                spacing: 2
                Text {
                    objectName: "tileValue"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.value
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "tileLabel"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: tile.modelData.label
                    textFormat: Text.PlainText
                    font: AppTheme.font(10, 300)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
