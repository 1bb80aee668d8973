import QtQuick
import QtQuick.Layouts
import Morvane

// A flat card that says nothing is here yet.
ElegantCard {
    id: root
    property string iconName: "inbox"
    property string title
    property string message
    elevation: ElegantElevation.Flat
    padding: 24
    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: root.iconName
        size: 36
        color: AppTheme.txtTertiary
    }
    Text {
        objectName: "title"
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.headlineSmall
        lineHeight: AppTheme.lineHeight("headlineSmall")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
    }
    Text {
        objectName: "message"
        visible: root.message.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 16
        text: root.message
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        lineHeight: AppTheme.lineHeight("bodyMedium")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
    }
}
