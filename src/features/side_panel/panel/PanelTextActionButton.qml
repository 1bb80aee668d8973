import QtQuick
import Morvane
import Morvane.SidePanel

// The panel chrome's compact icon-and-label button with a hover tint; disabled without
// `pressable`.
Item {
    id: root
    property string iconName
    property string label
    property bool pressable: true
    signal pressed()

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
        opacity: root.pressable && mouse.containsMouse ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 80 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 16
            color: root.pressable ? AppTheme.txtSecondary : AppTheme.txtTertiary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: root.pressable ? AppTheme.txtSecondary : AppTheme.txtTertiary
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.pressable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.pressable) root.pressed()
    }
}
