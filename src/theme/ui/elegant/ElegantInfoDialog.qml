pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A one-button information dialog; `finished` comes when it closes.
ElegantDialogBase {
    id: root
    property string title
    property string body
    property string dismissLabel: qsTr("OK")

    ElegantDialogTitle { text: root.title }
    ElegantDialogBody { Layout.topMargin: 8; text: root.body }
    PrimaryButton {
        objectName: "dismissButton"
        Layout.alignment: Qt.AlignRight
        Layout.topMargin: 16
        text: root.dismissLabel
        onClicked: root.finish(undefined)
    }
}
