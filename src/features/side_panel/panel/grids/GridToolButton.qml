import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// A 32 by 32 icon button of the grid's toolbar with its label as the tooltip after 400 ms.
Item {
    id: root
    property string iconName
    property string tooltip
    signal tapped()

    implicitWidth: 32
    implicitHeight: 32
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: mouse.containsMouse && root.enabled ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: 18
        color: root.enabled ? AppTheme.txtSecondary : AppTheme.txtTertiary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.enabled) root.tapped()
    }
    ToolTip.visible: mouse.containsMouse && root.tooltip !== ""
    ToolTip.delay: 400
    ToolTip.text: root.tooltip
}
