import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// A bare icon that reacts to a tap, with an optional tooltip: the video controls' buttons.
Item {
    id: root
    property string iconName
    property real size: 24
    property color color: AppTheme.white
    property string tooltip: ""
    signal tapped()

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip

    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: root.size
        color: root.color
        opacity: hover.hovered ? 1.0 : 0.9
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.tapped()
    }
    ToolTip.visible: root.tooltip.length > 0 && hover.hovered
    ToolTip.text: root.tooltip
    ToolTip.delay: 500
}
