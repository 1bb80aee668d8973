import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The question before a send to more than twenty recipients: the real count and the channel
// mix, as the server's summary gives them.
ElegantDialogBase {
    id: root
    property string title
    property string message
    property string channelMix

    ElegantDialogTitle { objectName: "dialogTitle"; text: root.title }
    ElegantDialogBody {
        objectName: "approveAllMessage"
        Layout.topMargin: 12
        text: root.message
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: root.channelMix.length > 0
        text: root.channelMix
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.txtSecondary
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
            text: qsTr("Send to all")
            onClicked: root.finish(true)
        }
    }
}
