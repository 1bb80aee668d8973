import QtQuick
import Morvane
import Morvane.Home

// The question before the dashboard's reset: its own file, so that the body makes it (and
// loads the dialogs' controls) only when a reset is first asked for.
ElegantConfirmDialog {
    objectName: "resetConfirm"
    title: qsTr("Reset dashboard?")
    body: qsTr("Resets your layout to the default for this account. Your customizations will be discarded.")
    confirmLabel: qsTr("Reset")
    cancelLabel: qsTr("Cancel")
}
