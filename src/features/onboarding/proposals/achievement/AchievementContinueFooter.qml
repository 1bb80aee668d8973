import QtQuick
import Morvane
import Morvane.Onboarding

// At the end of the outcomes page: "Pick at least one to continue." while nothing can go on and
// nothing saves, then "Continue" ("Saving…" while busy), enabled only when it can continue.
Column {
    id: root
    property bool canContinue: false
    property bool busy: false
    signal continueClicked()

    spacing: 8
    Text {
        objectName: "achievementHint"
        anchors.right: parent.right
        visible: !root.canContinue && !root.busy
        text: "Pick at least one to continue."
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtTertiary
    }
    PrimaryButton {
        objectName: "achievementContinue"
        anchors.right: parent.right
        enabled: root.canContinue
        text: root.busy ? "Saving…" : "Continue"
        onClicked: root.continueClicked()
    }
}
