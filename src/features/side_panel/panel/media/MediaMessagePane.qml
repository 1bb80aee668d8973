import QtQuick
import Morvane
import Morvane.SidePanel

// A centred icon, the message and a "Try again" button: the failed and timed-out panes.
Item {
    id: root
    property string text
    signal retry()
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "circleAlert"
            size: 28
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "mediaMessageText"
            width: parent.width
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            objectName: "mediaMessageRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Try again"
            onClicked: root.retry()
        }
    }
}
