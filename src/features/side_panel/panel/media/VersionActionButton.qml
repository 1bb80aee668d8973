import QtQuick
import Morvane
import Morvane.SidePanel

// A small bold text button of a version row; the accent kind for "Revert to this".
Rectangle {
    id: root
    property string label
    property bool accent: false
    readonly property bool hovered: root.enabled && mouse.containsMouse
    signal tapped()

    implicitWidth: caption.implicitWidth + 20
    implicitHeight: 26
    radius: 5
    color: root.accent ? AppTheme.withOpacity(AppTheme.accent, root.hovered ? 0.14 : 0.06)
                       : (root.hovered ? AppTheme.subtleOverlay(0.08, AppTheme.isDark) : AppTheme.transparent)
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Text {
        id: caption
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(12, 700)
        color: !root.enabled ? AppTheme.txtTertiary : (root.accent ? AppTheme.accent : AppTheme.txtSecondary)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.enabled) root.tapped()
    }
}
