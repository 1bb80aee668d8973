import QtQuick
import Morvane

// A label of the window's menu bar ("File", "View"): 14 px text with 8 x 5 padding, the card
// colour and primary text while hovered, secondary text otherwise. A tap opens its menu.
Item {
    id: root
    property string text
    readonly property bool hovered: mouse.containsMouse
    signal tapped()

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 10

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.hovered ? AppTheme.bgCard : "transparent"
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(14, 400)
        color: root.hovered ? AppTheme.txtPrimary : AppTheme.txtSecondary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
