import QtQuick
import Morvane
import Morvane.Onboarding

// A fully rounded pill with a goal's metric, as the server sent it.
Rectangle {
    id: root
    property string text
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 22
    radius: 11
    color: AppTheme.bgSecondary
    border.width: 1
    border.color: AppTheme.bdrLight
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.labelSmall
        color: AppTheme.txtSecondary
    }
}
