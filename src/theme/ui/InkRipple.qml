import QtQuick
import Morvane

// The ink ripple of tappable surfaces: a circle that spreads from the press point and fades,
// kept inside the surface's rounded corners (`radius`).
Item {
    id: root
    property color color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
    property real radius: 0
    anchors.fill: parent

    function start(px, py) {
        wave.centerX = px
        wave.centerY = py
        anim.restart()
    }

    RippleWave {
        id: wave
        anchors.fill: parent
        centerX: 0
        centerY: 0
        waveRadius: 0
        cornerRadius: root.radius
        color: root.color
        opacity: 0
    }
    ParallelAnimation {
        id: anim
        NumberAnimation {
            target: wave; property: "waveRadius"; from: 0
            to: Math.sqrt(root.width * root.width + root.height * root.height)
            duration: 300; easing.type: Easing.OutCubic
        }
        SequentialAnimation {
            NumberAnimation { target: wave; property: "opacity"; from: 0; to: 1; duration: 60 }
            NumberAnimation { target: wave; property: "opacity"; to: 0; duration: 300 }
        }
    }
}
