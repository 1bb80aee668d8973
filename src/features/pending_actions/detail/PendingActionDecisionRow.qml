import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The shared approve and decline bar: "Decline" (which asks first) and the primary approve.
// While a decision runs both are disabled and the primary reads "Sending...".
CleanContainer {
    id: root
    property string approveLabel: qsTr("Approve")
    property string declineLabel: qsTr("Decline")
    // False keeps the primary drawn but inert (nothing may be sent yet).
    property bool approveAllowed: true
    property bool busy: false
    signal approveClicked()
    signal declineClicked()

    Layout.fillWidth: true
    padding: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Item { Layout.fillWidth: true }
        CleanButton {
            objectName: "declineButton"
            text: root.declineLabel
            variant: CleanButtonVariant.Outline
            verticalPadding: 12
            enabled: !root.busy
            onClicked: root.declineClicked()
        }
        PrimaryButton {
            objectName: "approveButton"
            Layout.preferredHeight: 44
            text: root.busy ? qsTr("Sending...") : root.approveLabel
            enabled: !root.busy && root.approveAllowed
            onClicked: root.approveClicked()
        }
    }
}
