import QtQuick
import Morvane

// A rounded choice of the decision draft card: a channel to reach out on, or an answer to the
// quick check. A selected choice is filled with its colour and has white text.
Rectangle {
    id: root
    property string text
    property bool selected: false
    property color selectedColor: AppTheme.accent
    signal clicked()

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 14
    radius: height / 2
    color: root.selected ? root.selectedColor : AppTheme.bgCard
    border.width: root.selected ? 0 : 1
    border.color: AppTheme.bdrLight
    opacity: mouse.containsMouse && root.enabled ? 0.85 : 1

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(13, 600)
        color: root.selected ? AppTheme.onAccent : (root.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
