pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Morvane
import Morvane.Composer

// The animated centre of the speech page: rings of small stars turning around the brand's
// monogram, which breathes. Both animations run only while `isActive`, and resume from where
// they stopped.
Item {
    id: root
    objectName: "elegantWaveform"
    property bool isActive: false

    DonutWaveformPainter {
        id: donut
        objectName: "donutPainter"
        anchors.fill: parent
        color: AppTheme.withOpacity(AppTheme.schemeSecondary, 0.6)
        NumberAnimation on value {
            from: 0
            to: 1
            duration: 8000
            loops: Animation.Infinite
            running: true
            paused: !root.isActive
        }
    }

    Item {
        id: mark
        objectName: "monogram"
        anchors.centerIn: parent
        width: 200
        height: 200
        visible: donut.monogramSource !== ""
        transformOrigin: Item.Center

        Image {
            id: monogram
            anchors.fill: parent
            anchors.margins: 40
            source: donut.monogramSource
            sourceSize.width: 120
            sourceSize.height: 120
            fillMode: Image.PreserveAspectFit
            visible: false
        }
        ColorOverlay {
            anchors.fill: monogram
            source: monogram
            color: AppTheme.schemeSecondary
        }

        // The breath over 5 s: rise (45 %), hold (10 %), fall (35 %), hold (10 %).
        SequentialAnimation on scale {
            loops: Animation.Infinite
            running: true
            paused: !root.isActive
            NumberAnimation { from: 0.96; to: 1.02; duration: 2250; easing.type: Easing.InOutQuad }
            PauseAnimation { duration: 500 }
            NumberAnimation { from: 1.02; to: 0.96; duration: 1750; easing.type: Easing.InOutQuad }
            PauseAnimation { duration: 500 }
        }
    }
}
