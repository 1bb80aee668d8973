import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.SidePanel

// A compact icon-and-label button of the panel chrome with a hover tint; disabled (tertiary
// colour, taps ignored) while `enabled` is false. Compact, a button with an icon shows the icon
// alone and tells its label on hover.
Item {
    id: root
    property string iconName
    property string label
    property bool compact: false
    readonly property bool hovered: root.enabled && mouse.containsMouse
    readonly property bool showsLabel: root.label.length > 0 && !(root.compact && root.iconName.length > 0)
    // The width with the label shown, whether or not it is: what a compact bar would need in full.
    readonly property real fullWidth: (root.iconName.length > 0 ? 15 : 0)
        + (root.label.length > 0 ? labelText.implicitWidth + (root.iconName.length > 0 ? row.spacing : 0) : 0) + 16
    signal tapped()

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 30
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.hovered ? AppTheme.subtleOverlay(0.08, AppTheme.isDark) : AppTheme.transparent
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            name: root.iconName
            size: 15
            visible: root.iconName.length > 0
            anchors.verticalCenter: parent.verticalCenter
            color: root.enabled ? AppTheme.txtSecondary : AppTheme.txtTertiary
        }
        Text {
            id: labelText
            visible: root.showsLabel
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            anchors.verticalCenter: parent.verticalCenter
            color: root.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
        }
    }
    T.ToolTip.visible: root.compact && !root.showsLabel && root.label.length > 0 && mouse.containsMouse
    T.ToolTip.delay: 400
    T.ToolTip.text: root.label
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.enabled) root.tapped()
    }
}
