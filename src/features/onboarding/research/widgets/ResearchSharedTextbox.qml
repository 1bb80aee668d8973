pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// "Anything we missed across all of the above?": a bordered box of a one-to-three-line field
// over the page's free text, and the microphone at its end. While recording the field gives way
// to an empty space; the dictated words show once recording has ended.
Column {
    id: root
    property SectionTextHolder holder: null
    property int micState: ResearchMicState.Idle
    readonly property bool recording: root.micState === ResearchMicState.Recording
    signal micTapped()
    spacing: 8

    Text {
        width: root.width
        wrapMode: Text.Wrap
        text: "Anything we missed across all of the above?"
        textFormat: Text.PlainText
        font: AppTheme.font(16, 600, 0.4)
        color: AppTheme.txtSecondary
    }
    Rectangle {
        width: root.width
        height: Math.max(field.implicitHeight, 24) + 32
        radius: 16
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
        ResearchHolderField {
            id: field
            objectName: "research-page-free-text"
            visible: !root.recording
            x: 16
            y: 16
            width: parent.width - 32 - mic.width - 20
            holder: root.holder
            minLines: 1
            maxLines: 3
            placeholderText: "Drop anything that didn't fit a section, or tap the mic to dictate."
        }
        Item {
            objectName: "research-page-free-text-recording"
            visible: root.recording
            x: 16
            y: 16
            width: field.width
            height: 24
        }
        Item {
            id: mic
            objectName: "researchPageMic"
            width: 20
            height: 20
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            readonly property color activeColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
            CircularLoader {
                objectName: "researchPageMicSpinner"
                anchors.centerIn: parent
                visible: root.micState === ResearchMicState.Busy
                size: 16
                strokeWidth: 2
                color: mic.activeColor
            }
            Icon {
                objectName: "researchPageMicGlyph"
                anchors.centerIn: parent
                visible: root.micState !== ResearchMicState.Busy
                name: root.recording ? "close" : "mic"
                size: 20
                color: root.micState === ResearchMicState.Idle ? AppTheme.txtTertiary : mic.activeColor
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                onClicked: root.micTapped()
            }
        }
    }
}
