import QtQuick
import Morvane
import Morvane.Home

// The dashboard's failure: an error icon and the text.
Item {
    id: root
    property string text
    objectName: "dashboardError"
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: ShellNav.glyphFor("alert")
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 32
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "dashboardErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
    }
}
