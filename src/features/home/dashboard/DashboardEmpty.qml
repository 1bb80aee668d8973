import QtQuick
import Morvane
import Morvane.Home

// No card to show yet.
Item {
    objectName: "dashboardEmpty"
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 28
            color: AppTheme.withOpacity(AppTheme.accent, 0.12)
            Text {
                anchors.centerIn: parent
                text: ShellNav.glyphFor("inbox")
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 26
                color: AppTheme.accent
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Quiet for now")
            textFormat: Text.PlainText
            font: AppTheme.font(16, 600)
            color: AppTheme.txtPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("I'll surface things here as I learn what to track. Tell me what's on your plate to get started.")
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
    }
}
