import QtQuick
import QtQuick.Templates as T
import Morvane

// A small glyph button of the shell's bars with a tooltip under it; the card colour on hover.
Item {
    id: root
    property string iconName
    property real iconSize: 18
    property color iconColor: AppTheme.txtSecondary
    property string tooltip
    readonly property bool hovered: mouse.containsMouse
    signal tapped()

    implicitWidth: 32
    implicitHeight: 32
    opacity: root.enabled ? 1 : 0.4

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.hovered && root.enabled ? AppTheme.bgCard : "transparent"
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: root.iconSize
        color: root.iconColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    T.ToolTip.visible: root.tooltip.length > 0 && root.hovered
    T.ToolTip.delay: 400
    T.ToolTip.text: root.tooltip
}
