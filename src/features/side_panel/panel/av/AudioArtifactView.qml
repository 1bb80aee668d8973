import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// An audio artifact in the side panel: on the document canvas, a card of at most 480 px with
// the play/pause circle above the scrubber, or "Couldn't play audio" with the reason when it
// could not be played, and "Try again" where that can help.
Rectangle {
    id: root
    objectName: "audioArtifactView"
    property AudioArtifact artifact: null
    readonly property bool failed: root.artifact !== null && root.artifact.loadFailed

    color: AppTheme.documentCanvas

    Column {
        objectName: "audioError"
        visible: root.failed
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "circleAlert"
            size: 40
            color: AppTheme.txtTertiary
        }
        Text {
            width: parent.width
            text: "Couldn't play audio"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "audioErrorReason"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 360)
            visible: text.length > 0
            text: root.artifact ? root.artifact.failureText : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.txtTertiary
        }
        TextActionButton {
            objectName: "audioRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.artifact !== null && root.artifact.canRetry
            text: "Try again"
            iconName: "rotateCcw"
            onClicked: root.artifact.retry()
        }
    }
    ElegantCard {
        objectName: "audioCard"
        visible: !root.failed
        anchors.centerIn: parent
        width: Math.min(480, parent.width - 48)
        padding: 24
        radius: 6
        elevation: ElegantElevation.Standard
        spacing: 20
        AudioPlayPauseCircle {
            Layout.alignment: Qt.AlignHCenter
            playback: root.artifact ? root.artifact.playback : null
        }
        AudioScrubber {
            Layout.fillWidth: true
            playback: root.artifact ? root.artifact.playback : null
        }
    }
}
