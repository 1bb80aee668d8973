import QtQuick
import Morvane
import Morvane.Onboarding

// The tick box of the onboarding proposal cards: filled with the brand accent when checked, a
// strong outline otherwise. A tap reports `toggled`; the owner decides the new state.
Rectangle {
    id: root
    property bool checked: false
    signal toggled()

    implicitWidth: 20
    implicitHeight: 20
    radius: 5
    color: root.checked ? AppTheme.accent : AppTheme.transparent
    border.width: root.checked ? 0 : 1.5
    border.color: AppTheme.bdrStrong
    opacity: root.enabled ? 1 : 0.5
    Behavior on color { ColorAnimation { duration: 150 } }
    Icon {
        anchors.centerIn: parent
        visible: root.checked
        name: "check"
        size: 14
        color: AppTheme.onAccent
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled()
    }
}
