import QtQuick
import QtMultimedia
import Morvane
import Morvane.SidePanel

// A video artifact in the side panel: the picture on black with the controls along the bottom
// once the player is ready, "Loading video…" before, "Couldn't play video" with the reason when
// it could not be played, and "Try again" where that can help. `editAction` goes into the top right corner (the "Edit" pill of video editing).
Rectangle {
    id: root
    objectName: "videoArtifactView"
    property VideoArtifact artifact: null
    property Component editAction: null
    readonly property bool ready: root.artifact !== null && root.artifact.state === VideoArtifact.Ready
    readonly property bool failed: root.artifact !== null && root.artifact.state === VideoArtifact.Failed

    color: AppTheme.black
    clip: true

    onArtifactChanged: if (root.artifact) root.artifact.attachVideoOutput(output)

    VideoOutput {
        id: output
        objectName: "videoOutput"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
        visible: root.ready
        Component.onCompleted: if (root.artifact) root.artifact.attachVideoOutput(output)
    }
    Column {
        objectName: "videoLoading"
        visible: !root.ready && !root.failed
        anchors.centerIn: parent
        spacing: 12
        CircularLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 24
            color: AppTheme.accent
        }
        Text {
            text: "Loading video…"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.withOpacity(AppTheme.white, 0.7)
        }
    }
    Column {
        objectName: "videoError"
        visible: root.failed
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "videoOff"
            size: 40
            color: AppTheme.withOpacity(AppTheme.white, 0.38)
        }
        Text {
            width: parent.width
            text: "Couldn't play video"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.withOpacity(AppTheme.white, 0.7)
        }
        Text {
            objectName: "videoErrorReason"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 360)
            visible: text.length > 0
            text: root.artifact ? root.artifact.failureText : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.withOpacity(AppTheme.white, 0.54)
        }
        TextActionButton {
            objectName: "videoRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.artifact !== null && root.artifact.canRetry
            text: "Try again"
            iconName: "rotateCcw"
            textColor: AppTheme.withOpacity(AppTheme.white, 0.87)
            hoverColor: AppTheme.withOpacity(AppTheme.white, 0.08)
            pressedColor: AppTheme.withOpacity(AppTheme.white, 0.16)
            onClicked: root.artifact.retry()
        }
    }
    VideoControls {
        visible: root.ready
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        playback: root.artifact ? root.artifact.playback : null
        artifact: root.artifact
    }
    Loader {
        objectName: "videoEditSlot"
        active: root.ready && root.editAction !== null
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        sourceComponent: root.editAction
    }
}
