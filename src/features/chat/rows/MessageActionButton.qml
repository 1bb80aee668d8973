pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat

// A 16 px icon button of a message's action row, with its tooltip after 400 ms of hover.
Item {
    id: root
    property string iconName
    property color iconColor: AppTheme.txtSecondary
    property string tooltip
    signal clicked()

    implicitWidth: 28
    implicitHeight: 28

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: mouse.pressed ? AppTheme.subtleOverlay(0.08, AppTheme.isDark)
             : mouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: 16
        color: root.iconColor
        Behavior on color { ColorAnimation { duration: 180 } }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    ToolTip.visible: mouse.containsMouse && root.tooltip !== ""
    ToolTip.delay: 400
    ToolTip.text: root.tooltip
}
