import QtQuick
import Morvane
import Morvane.Onboarding

// The checkbox of a plan rule, in the brand accent; drawn faded and taking no taps when disabled.
Rectangle {
    id: root
    property bool checked: false
    signal toggled()

    implicitWidth: 20
    implicitHeight: 20
    radius: 4
    opacity: root.enabled ? 1 : 0.55
    color: root.checked ? AppTheme.accent : AppTheme.transparent
    border.width: root.checked ? 0 : 1.5
    border.color: AppTheme.accent
    Icon {
        anchors.centerIn: parent
        visible: root.checked
        name: "check"
        size: 14
        color: AppTheme.onAccent
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled()
    }
}
