pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's play button, drawn from the row's audio state; a tap runs the row's `playTapped`.
Rectangle {
    id: root
    required property TilePreviewRow row
    objectName: "leadingPlay"
    x: 16
    y: root.row.partY(32)
    width: 32
    height: 32
    radius: 16
    color: root.row.accent
    CircularLoader {
        anchors.centerIn: parent
        visible: root.row.audioButton === RichTile.Loading
        size: 14
        color: AppTheme.white
    }
    TintedImage {
        anchors.centerIn: parent
        width: 14
        height: 14
        visible: root.row.audioButton !== RichTile.Loading
        source: root.row.audioButton === RichTile.Pause ? "qrc:/assets/icons/pause.svg" : "qrc:/assets/icons/play.svg"
        color: AppTheme.white
    }
    MouseArea {
        objectName: "playTapArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.row.playTapped()
    }
}
