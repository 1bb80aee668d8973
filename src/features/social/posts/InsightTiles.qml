pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A wrapping row of figure tiles: each a value over its label.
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
            width: 150
            height: 64
            radius: 12
            color: AppTheme.bgSecondary
            Column {
                anchors.centerIn: parent
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.value; textFormat: Text.PlainText; font: AppTheme.font(18, 700); color: AppTheme.txtPrimary }
                Text { objectName: "tileLabel"; anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.label; textFormat: Text.PlainText; font: AppTheme.font(11); color: AppTheme.txtSecondary }
            }
        }
    }
}
