import QtQuick
import Morvane
import Morvane.SidePanel

// The audio view's large button: a 64 px accent circle with a spinner while the player loads or
// buffers, else pause while playing and play otherwise. A tap (also while busy) toggles.
Item {
    id: root
    objectName: "playPauseCircle"
    property MediaPlayback playback: null
    readonly property bool playing: root.playback !== null && root.playback.playing
    readonly property bool busy: root.playback !== null && root.playback.busy

    implicitWidth: 64
    implicitHeight: 64
    Accessible.role: Accessible.Button
    Accessible.name: root.playing ? "Pause" : "Play"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.accent
    }
    CircularLoader {
        objectName: "playPauseSpinner"
        visible: root.busy
        anchors.centerIn: parent
        size: 22
        color: AppTheme.onAccent
    }
    Icon {
        objectName: "playPauseIcon"
        visible: !root.busy
        anchors.centerIn: parent
        name: root.playing ? "pause" : "play"
        size: 28
        color: AppTheme.onAccent
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: if (root.playback) root.playback.togglePlay()
    }
}
