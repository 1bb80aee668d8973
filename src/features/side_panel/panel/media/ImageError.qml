import QtQuick
import Morvane
import Morvane.SidePanel

// An image that could not be loaded: a large icon and "Couldn't load image", with no retry.
Item {
    id: root
    objectName: "imageError"
    Column {
        anchors.centerIn: parent
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "imageOff"
            size: 40
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "imageErrorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Couldn't load image"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }
}
