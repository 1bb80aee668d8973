pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The confirmation before a removal, stop or irreversible step. `finished` gives true for the
// confirm button, false for cancel and undefined for a tap outside. `bodyWidget` (a component)
// takes the place of `body` when both are given.
ElegantDialogBase {
    id: root
    property string title
    property string body
    property Component bodyWidget: null
    property string confirmLabel
    property string cancelLabel: qsTr("Cancel")
    // A removal that cannot be undone: the confirm button is a plain action in the error red.
    property bool destructive: false

    ElegantDialogTitle { objectName: "dialogTitle"; text: root.title }
    Loader {
        objectName: "dialogBodyCustom"
        Layout.fillWidth: true
        Layout.topMargin: 12
        active: !!root.bodyWidget
        visible: active
        sourceComponent: root.bodyWidget
    }
    ElegantDialogBody {
        objectName: "dialogBody"
        visible: !root.bodyWidget && root.body.length > 0
        Layout.topMargin: 12
        text: root.body
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "cancelButton"
            text: root.cancelLabel
            onClicked: root.finish(false)
        }
        PrimaryButton {
            objectName: "confirmButton"
            visible: !root.destructive
            text: root.confirmLabel
            onClicked: root.finish(true)
        }
        TextActionButton {
            objectName: "destructiveConfirmButton"
            visible: root.destructive
            destructive: true
            textColor: "#E53E3E"
            text: root.confirmLabel
            onClicked: root.finish(true)
        }
    }
}
