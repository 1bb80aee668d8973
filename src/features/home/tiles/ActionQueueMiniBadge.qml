import QtQuick
import Morvane
import Morvane.Home

// A small semi-bold label in its colour on a pill of that colour.
Rectangle {
    id: root
    property string text
    property color tint: AppTheme.txtSecondary
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: AppTheme.withOpacity(root.tint, 0.14)
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(11, 600)
        color: root.tint
    }
}
