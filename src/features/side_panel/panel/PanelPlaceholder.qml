import QtQuick
import Morvane
import Morvane.SidePanel

// The panel body while nothing is open: a small accent spinner over "Loading <title>…", or a
// warning icon over the error.
Item {
    id: root
    property string text
    property bool loading: false

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        PanelBusySpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.loading
            size: 18
            color: AppTheme.accent
        }
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.loading
            name: "warning"
            size: 24
            color: AppTheme.warningClr
        }
        Text {
            objectName: root.objectName + "Text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
    }
}
