import QtQuick
import Morvane

// A compact icon-and-label button of the panel chrome with a hover tint; disabled (tertiary
// colour, taps ignored) while `enabled` is false.
Item {
    id: root
    property string iconName
    property string label
    readonly property bool hovered: root.enabled && mouse.containsMouse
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
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            anchors.verticalCenter: parent.verticalCenter
            color: root.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.enabled) root.tapped()
    }
}
