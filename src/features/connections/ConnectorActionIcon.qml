import QtQuick
import QtQuick.Controls
import Morvane

// One small icon button of a connector's actions, with its tooltip.
Item {
    id: root
    property string iconName
    property color tint: AppTheme.txtSecondary
    property string tip
    signal clicked()

    implicitWidth: 32
    implicitHeight: 32
    opacity: root.enabled ? 1 : 0.4

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered && root.enabled ? AppTheme.withOpacity(root.tint, 0.1) : AppTheme.transparent
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: 16
        color: root.tint
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: if (root.enabled) root.clicked() }
    ToolTip.visible: hover.hovered && root.tip.length > 0
    ToolTip.delay: 500
    ToolTip.text: root.tip
}
