import QtQuick
import Morvane

// The developer console's panel: a header with its close button and a top edge that resizes
// it. Its log view comes with the console's own work; the panel is mounted already.
Rectangle {
    id: root
    objectName: "debugConsole"
    property bool resizable: true
    signal closeRequested()
    signal resized(real height)

    color: AppTheme.bgSecondary
    border.width: 0

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: AppTheme.sidebarBorderColor
    }
    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 8
        text: "Console"
        textFormat: Text.PlainText
        font: AppTheme.font(12, 600)
        color: AppTheme.txtSecondary
    }
    ShellIconButton {
        objectName: "debugConsoleClose"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.top: parent.top
        anchors.topMargin: 2
        iconName: "close"
        iconSize: 14
        tooltip: "Hide console"
        onTapped: root.closeRequested()
    }
    MouseArea {
        objectName: "debugConsoleResize"
        enabled: root.resizable
        anchors.top: parent.top
        width: parent.width
        height: 4
        cursorShape: Qt.SizeVerCursor
        property real startY: 0
        property real startHeight: 0
        onPressed: mouse => {
            startY = mapToItem(null, mouse.x, mouse.y).y
            startHeight = root.height
        }
        onPositionChanged: mouse => {
            const y = mapToItem(null, mouse.x, mouse.y).y
            root.resized(Math.max(120, startHeight + startY - y))
        }
    }
}
