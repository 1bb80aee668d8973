pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's play button, drawn from the row's audio state; a tap runs the row's `playTapped`.
Rectangle {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TileRowView row: null
    objectName: "leadingPlay"
    x: 16
    y: root.row ? root.row.lineY + Math.round((root.row.lineHeight - 32) / 2) : 0
    width: 32
    height: 32
    radius: 16
    color: root.row ? root.row.accent : AppTheme.accent
    CircularLoader {
        anchors.centerIn: parent
        visible: root.row !== null && root.row.audioButton === RichTile.Loading
        size: 14
        color: AppTheme.white
    }
    TintedImage {
        anchors.centerIn: parent
        width: 14
        height: 14
        visible: root.row === null || root.row.audioButton !== RichTile.Loading
        source: root.row && root.row.audioButton === RichTile.Pause ? "qrc:/assets/icons/pause.svg" : "qrc:/assets/icons/play.svg"
        color: AppTheme.white
    }
    MouseArea {
        objectName: "playTapArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.row) root.row.playTapped()
    }
}
