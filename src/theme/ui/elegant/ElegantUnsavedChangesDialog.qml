pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The editors' three-way question about unsaved changes: `finished` gives an
// UnsavedChangesChoice, or undefined for a tap outside. Not counted as a modal overlay.
ElegantDialogBase {
    id: root
    property string title: qsTr("Unsaved changes")
    property string body
    counted: false

    ElegantDialogTitle { text: root.title }
    ElegantDialogBody { Layout.topMargin: 8; text: root.body }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "discardButton"
            text: qsTr("Discard")
            onClicked: root.finish(UnsavedChangesChoice.Discard)
        }
        TextActionButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: root.finish(UnsavedChangesChoice.Cancel)
        }
        PrimaryButton {
            objectName: "saveButton"
            text: qsTr("Save")
            onClicked: root.finish(UnsavedChangesChoice.Save)
        }
    }
}
