import QtQuick
import Morvane
import Morvane.Onboarding

// "Pick at least one to continue." while nothing can go on, then "Skip for now" and "Continue"
// ("Saving..." while busy) at the end of the page.
Column {
    id: root
    property bool canContinue: false
    property bool busy: false
    signal continueClicked()
    signal skipClicked()

    spacing: 8
    Text {
        objectName: "subjectsHint"
        anchors.right: parent.right
        visible: !root.canContinue && !root.busy
        text: "Pick at least one to continue."
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtTertiary
    }
    Row {
        anchors.right: parent.right
        spacing: 12
        TextActionButton {
            objectName: "subjectsSkip"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !root.busy
            text: "Skip for now"
            onClicked: root.skipClicked()
        }
        PrimaryButton {
            objectName: "subjectsContinue"
            enabled: root.canContinue && !root.busy
            borderRadius: 8
            text: root.busy ? "Saving..." : "Continue"
            onClicked: root.continueClicked()
        }
    }
}
