import QtQuick
import Morvane
import Morvane.Home

// Stands in for the cards while the first ones are being put together.
Item {
    objectName: "dashboardCompiling"
    Column {
        anchors.centerIn: parent
        spacing: 12
        CircularLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Compiling insights")
            textFormat: Text.PlainText
            font: AppTheme.font(16, 600)
            color: AppTheme.txtPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Reading your streams, drafting your day")
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
    }
}
