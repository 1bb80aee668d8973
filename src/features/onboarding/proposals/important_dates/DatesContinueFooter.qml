import QtQuick
import Morvane
import Morvane.Onboarding

// At the end of the dates page: "Skip for now" (withheld while saving) and "Continue"
// ("Saving..." while saving). Continuing with nothing kept is allowed, so there is no status line.
Row {
    id: root
    property bool canContinue: false
    property bool busy: false
    signal continueClicked()
    signal skipClicked()

    spacing: 12
    layoutDirection: Qt.RightToLeft
    PrimaryButton {
        objectName: "datesContinue"
        enabled: root.canContinue
        text: root.busy ? "Saving..." : "Continue"
        onClicked: root.continueClicked()
    }
    TextActionButton {
        objectName: "datesSkip"
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.busy
        text: "Skip for now"
        onClicked: root.skipClicked()
    }
}
