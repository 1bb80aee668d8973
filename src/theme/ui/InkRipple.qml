import QtQuick
import Morvane

// The ink ripple of tappable surfaces: a circle that spreads from the press point and fades.
// The parent clips it to its own shape.
Item {
    id: root
    property color color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
    anchors.fill: parent

    function start(px, py) {
        wave.cx = px
        wave.cy = py
        anim.restart()
    }

    Rectangle {
        id: wave
        property real cx: 0
        property real cy: 0
        property real r: 0
        x: cx - r
        y: cy - r
        width: 2 * r
        height: 2 * r
        radius: r
        color: root.color
        opacity: 0
    }
    ParallelAnimation {
        id: anim
        NumberAnimation {
            target: wave; property: "r"; from: 0
            to: Math.sqrt(root.width * root.width + root.height * root.height)
            duration: 300; easing.type: Easing.OutCubic
        }
        SequentialAnimation {
            NumberAnimation { target: wave; property: "opacity"; from: 0; to: 1; duration: 60 }
            NumberAnimation { target: wave; property: "opacity"; to: 0; duration: 300 }
        }
    }
}
