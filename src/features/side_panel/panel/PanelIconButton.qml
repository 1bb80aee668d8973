import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.SidePanel

// The panel chrome's square icon button: 32 x 32, a 20 icon, a hover tint and the tooltip
// after 400 ms. Without `pressable` it is disabled: tertiary icon, plain cursor, taps ignored.
Item {
    id: root
    property string tooltip
    property string iconName
    // The icon's colour when pressable; the secondary text colour when not set.
    property color iconColor: AppTheme.txtSecondary
    property bool pressable: true
    readonly property bool hovered: mouse.containsMouse
    signal pressed()

    implicitWidth: 32
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
        opacity: root.pressable && mouse.containsMouse ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 80 } }
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: 20
        color: root.pressable ? root.iconColor : AppTheme.txtTertiary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.pressable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.pressable) root.pressed()
    }
    T.ToolTip.visible: root.tooltip.length > 0 && mouse.containsMouse
    T.ToolTip.delay: 400
    T.ToolTip.text: root.tooltip
}
