import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The controls along the bottom of a playing video: a progress bar to tap or drag (played part
// in the accent, buffered part light), then the position, play/pause in the middle and, at the
// right, the duration and "Open externally".
ColumnLayout {
    id: root
    objectName: "videoControls"
    property MediaPlayback playback: null
    property VideoArtifact artifact: null
    spacing: 8

    Item {
        id: bar
        objectName: "videoProgress"
        Layout.fillWidth: true
        implicitHeight: 14
        Rectangle {
            id: track
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: AppTheme.withOpacity(AppTheme.white, 0.12)
            Rectangle {
                objectName: "videoBuffered"
                width: (root.playback ? root.playback.bufferedFraction : 0) * parent.width
                height: parent.height
                radius: 2
                color: AppTheme.withOpacity(AppTheme.white, 0.24)
            }
            Rectangle {
                objectName: "videoPlayed"
                width: (root.playback ? root.playback.playedFraction : 0) * parent.width
                height: parent.height
                radius: 2
                color: AppTheme.accent
            }
        }
        MouseArea {
            id: seekArea
            anchors.fill: parent
            enabled: root.playback !== null && root.playback.scrubbable
            cursorShape: Qt.PointingHandCursor
            function seekAt(x: real) {
                if (root.playback && bar.width > 0)
                    root.playback.seekTo(Math.max(0, Math.min(1, x / bar.width)) * root.playback.maximum)
            }
            onPressed: mouse => seekArea.seekAt(mouse.x)
            onPositionChanged: mouse => {
                if (seekArea.pressed) seekArea.seekAt(mouse.x)
            }
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 32
        Text {
            objectName: "videoPosition"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.playback ? root.playback.positionText : "00:00"
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.white
        }
        MediaIconButton {
            objectName: "videoPlayPause"
            anchors.centerIn: parent
            size: 32
            iconName: root.playback && root.playback.playing ? "pause" : "play"
            onTapped: {
                if (!root.playback) return
                if (root.playback.playing) root.playback.pause()
                else root.playback.play()
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                objectName: "videoDuration"
                anchors.verticalCenter: parent.verticalCenter
                text: root.playback ? root.playback.durationText : "00:00"
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.white
            }
            MediaIconButton {
                objectName: "videoOpenExternally"
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                iconName: "externalLink"
                tooltip: "Open externally"
                onTapped: if (root.artifact) root.artifact.openExternally()
            }
        }
    }
}
