import QtQuick
import Morvane

// The quiet backdrop of the sign-in pages: two warm soft discs leaning in from opposite
// corners, a faint dot grid and two small hatched panels. It takes no input.
Item {
    id: root

    readonly property var tones: AuthLayoutStyle.decorationColors(AppTheme.isDark)

    clip: true

    AuthSoftCircle {
        objectName: "authCircleTop"
        width: 320
        height: 320
        x: root.width + 60 - width
        y: -80
        color: root.tones.circleA
    }
    AuthSoftCircle {
        objectName: "authCircleBottom"
        width: 400
        height: 400
        x: 80
        y: root.height + 100 - height
        color: root.tones.circleB
    }
    AuthDotGrid {
        objectName: "authDotGrid"
        anchors.fill: parent
        color: root.tones.dots
    }
    AuthFineLines {
        width: 200
        height: 120
        x: 20
        y: 40
        rotation: -30
        color: root.tones.lines
    }
    AuthFineLines {
        width: 180
        height: 100
        x: root.width - 30 - width
        y: root.height - 60 - height
        rotation: 36
        color: root.tones.lines
    }
}
