import QtQuick
import Morvane

// The kit's spinner: a faint track and an accent arc that turns 288 deg per cycle.
Item {
    id: root
    property real size: 22
    property real strokeWidth: 2
    property color color: AppTheme.accent
    property int duration: 1200
    implicitWidth: root.size
    implicitHeight: root.size

    LoaderArc {
        anchors.fill: parent
        color: root.color
        strokeWidth: root.strokeWidth
        NumberAnimation on value {
            running: root.visible
            from: 0; to: 1; duration: root.duration; loops: Animation.Infinite
        }
    }
}
