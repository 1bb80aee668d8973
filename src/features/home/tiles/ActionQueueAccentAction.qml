import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The row's main action: filled with its colour, the label and then the icon in white.
Rectangle {
    id: root
    property string text
    property string icon: "arrowRight"
    property color tint: AppTheme.accent
    signal tapped()
    implicitWidth: line.implicitWidth + 24
    implicitHeight: 32
    radius: 8
    color: area.pressed ? Qt.darker(root.tint, 1.1) : root.tint
    RowLayout {
        id: line
        anchors.centerIn: parent
        spacing: 6
        Text {
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.onAccent
        }
        Icon { name: root.icon; size: 14; color: AppTheme.onAccent }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
