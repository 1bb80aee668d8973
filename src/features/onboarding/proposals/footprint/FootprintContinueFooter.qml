import QtQuick
import Morvane
import Morvane.Onboarding

// At the end of the places page: "Continue" ("Saving..." while saving) at the end, enabled only
// when a row has a name and nothing saves, and under it "I run from a single location".
Column {
    id: root
    property bool canContinue: false
    property bool busy: false
    signal continueClicked()
    signal singleClicked()

    spacing: 12
    PrimaryButton {
        objectName: "footprintContinue"
        anchors.right: parent.right
        enabled: root.canContinue && !root.busy
        text: root.busy ? "Saving..." : "Continue"
        onClicked: root.continueClicked()
    }
    TextActionButton {
        objectName: "footprintSingle"
        anchors.horizontalCenter: parent.horizontalCenter
        enabled: !root.busy
        text: "I run from a single location"
        font: AppTheme.font(14, 300, 0)
        textColor: AppTheme.txtTertiary
        onClicked: root.singleClicked()
    }
}
