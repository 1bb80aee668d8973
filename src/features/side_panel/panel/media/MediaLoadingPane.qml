import QtQuick
import Morvane
import Morvane.SidePanel

// A centred spinner over one line ("Loading presentation…", "Loading PDF…").
Item {
    id: root
    property string text
    Column {
        anchors.centerIn: parent
        spacing: 12
        CircularLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 24
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }
}
