import QtQuick
import Morvane

// A check box in the kit's look: the accent fill with a tick while on, a light outline while
// off. Only the box toggles.
Rectangle {
    id: box
    property bool checked: false
    signal toggled(bool checked)
    implicitWidth: 22
    implicitHeight: 22
    radius: 5
    color: box.checked ? AppTheme.accent : AppTheme.transparent
    border.width: box.checked ? 0 : 1.5
    border.color: AppTheme.bdrStrong
    Icon {
        anchors.centerIn: parent
        visible: box.checked
        name: "check"
        size: 16
        color: AppTheme.onAccent
    }
    TapHandler {
        onTapped: box.toggled(!box.checked)
    }
}
