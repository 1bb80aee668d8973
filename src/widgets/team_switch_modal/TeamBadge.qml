import QtQuick
import Morvane

// A small tinted label on a team card: the role or the permission count.
Rectangle {
    id: root
    property string text
    property color tone: AppTheme.txtSecondary
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: AppTheme.withOpacity(root.tone, 0.12)
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(11, 600)
        color: root.tone
    }
}
