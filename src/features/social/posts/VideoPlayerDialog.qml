pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtMultimedia
import Morvane
import Morvane.Social

// A post's video, full screen on black: a spinner while it opens, the video in a square frame
// with its controls, or "Could not play video". Closing it lets the player go.
Popup {
    id: root
    objectName: "videoDialog"
    property SocialVideoPlayer player: null
    parent: Overlay.overlay
    modal: true
    dim: true
    padding: 0
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.87) }
    background: Rectangle { color: AppTheme.black }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !!root.player && root.player.state === SocialVideoPlayer.Loading
        running: visible
    }
    Column {
        anchors.centerIn: parent
        visible: !root.player || root.player.state === SocialVideoPlayer.Failed
        spacing: 12
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "circleAlert"; size: 48; color: Qt.rgba(1, 1, 1, 0.38) }
        Text {
            objectName: "videoFailed"
            text: qsTr("Could not play video")
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: Qt.rgba(1, 1, 1, 0.54)
        }
    }
    VideoOutput {
        id: output
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        fillMode: VideoOutput.PreserveAspectFit
        visible: !!root.player && root.player.state === SocialVideoPlayer.Ready
        Component.onCompleted: if (root.player) root.player.attachOutput(output)
    }
    onPlayerChanged: if (root.player) root.player.attachOutput(output)

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.bottomMargin: 24
        spacing: 8
        visible: !!root.player && root.player.state === SocialVideoPlayer.Ready
        Item {
            width: parent.width
            height: 10
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 4; color: Qt.rgba(1, 1, 1, 0.12) }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * (root.player ? root.player.buffered : 0)
                height: 4
                color: Qt.rgba(1, 1, 1, 0.24)
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * (root.player ? root.player.progress : 0)
                height: 4
                color: AppTheme.accent
            }
            TapHandler { onTapped: point => root.player.seekTo(point.position.x / parent.width) }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            Text { text: root.player ? root.player.positionText : ""; textFormat: Text.PlainText; font: AppTheme.font(12); color: Qt.rgba(1, 1, 1, 0.7) }
            Icon {
                objectName: "playPause"
                name: root.player && root.player.playing ? "pause" : "play"
                size: 32
                color: AppTheme.white
                TapHandler { onTapped: root.player.togglePlay() }
            }
            Text { text: root.player ? root.player.durationText : ""; textFormat: Text.PlainText; font: AppTheme.font(12); color: Qt.rgba(1, 1, 1, 0.7) }
        }
    }
    Icon {
        objectName: "videoClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        name: "close"
        size: 28
        color: AppTheme.white
        TapHandler { onTapped: root.close() }
    }
}
