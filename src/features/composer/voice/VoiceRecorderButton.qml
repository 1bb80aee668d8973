pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Composer

// Records a voice note: "Record voice note", then the recording strip with the pulsing dot,
// the elapsed time, Stop and Cancel. The host gets recorded() with the file and its duration
// after Stop, cancelled() after Cancel.
ColumnLayout {
    id: root
    objectName: "voiceRecorderButton"
    spacing: 0

    // Made by the page that shows the button, and kept with it.
    required property VoiceRecorderButtonController controller
    signal recorded(string path, real durationMs)
    signal cancelled()

    Connections {
        target: root.controller
        function onRecorded(path: string, durationMs: real) { root.recorded(path, durationMs) }
        function onCancelled() { root.cancelled() }
    }

    PrimaryButton {
        objectName: "recordVoiceNoteButton"
        visible: !root.controller.recording
        enabled: !root.controller.busy
        borderRadius: 8
        text: qsTr("Record voice note")
        iconName: "mic"
        onClicked: root.controller.start()
    }

    ElegantCard {
        objectName: "recordingStrip"
        visible: root.controller.recording
        radius: 6
        elevation: ElegantElevation.Standard
        Layout.preferredWidth: strip.implicitWidth + 32
        Layout.preferredHeight: strip.implicitHeight + 24

        RowLayout {
            id: strip
            x: 16
            y: 12
            spacing: 0

            Rectangle {
                id: dot
                objectName: "pulsingDot"
                width: 10
                height: 10
                radius: 5
                color: AppTheme.schemeError
                property real t
                opacity: 0.45 + 0.55 * dot.t
                SequentialAnimation on t {
                    loops: Animation.Infinite
                    running: root.controller.recording
                    NumberAnimation { from: 0; to: 1; duration: 900 }
                    NumberAnimation { from: 1; to: 0; duration: 900 }
                }
            }
            Item { implicitWidth: 12 }
            Text {
                objectName: "elapsedText"
                text: root.controller.elapsedText
                textFormat: Text.PlainText
                font: AppTheme.font(16)
                color: AppTheme.txtPrimary
            }
            Item { implicitWidth: 20 }
            PrimaryButton {
                objectName: "stopVoiceNoteButton"
                enabled: !root.controller.busy
                borderRadius: 8
                text: qsTr("Stop")
                iconName: "square"
                onClicked: root.controller.stop()
            }
            Item { implicitWidth: 8 }
            TextActionButton {
                objectName: "cancelVoiceNoteButton"
                enabled: !root.controller.busy
                text: qsTr("Cancel")
                font: AppTheme.font(14)
                textColor: AppTheme.txtSecondary
                borderRadius: 4
                onClicked: root.controller.cancel()
            }
        }
    }

    Text {
        objectName: "voiceNoteError"
        visible: root.controller.errorText !== ""
        Layout.topMargin: 8
        Layout.fillWidth: true
        text: root.controller.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 300)
        color: AppTheme.txtSecondary
    }
}
