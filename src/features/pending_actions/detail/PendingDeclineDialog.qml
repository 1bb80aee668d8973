import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// "Decline this draft": the kit's confirm layout with the optional reason field in its body.
// The reason lives in the controller, so it shows again in the next dialog.
ElegantDialogBase {
    id: root
    property PendingActionDetailController controller: null

    ElegantDialogTitle { objectName: "dialogTitle"; text: qsTr("Decline this draft") }
    DeclineReasonField {
        Layout.fillWidth: true
        Layout.topMargin: 12
        text: root.controller ? root.controller.rejectReason : ""
        onEdited: text => {
            if (root.controller) root.controller.rejectReason = text
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: root.finish(false)
        }
        PrimaryButton {
            objectName: "confirmButton"
            text: qsTr("Decline")
            onClicked: root.finish(true)
        }
    }
}
