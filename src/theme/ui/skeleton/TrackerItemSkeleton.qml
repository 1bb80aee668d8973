import QtQuick
import Morvane

// A tracker row while it loads.
Item {
    id: root
    readonly property real windowWidth: Window.window ? Window.window.width : width
    implicitWidth: 360
    implicitHeight: card.height + 12

    DecoratedBox {
        id: card
        x: 16
        y: 6
        width: root.width - 32
        height: Math.max(40, bars.implicitHeight) + 32
        Row {
            x: 16
            y: 16
            spacing: 16
            ShimmerLoader { circle: true; blockHeight: 40 }
            Column {
                id: bars
                width: card.width - 32 - 40 - 16
                ShimmerLoader { blockHeight: 16 }
                Item { width: 1; height: 8 }
                ShimmerLoader { blockWidth: 120; blockHeight: 14 }
                Item { width: 1; height: 8 }
                ShimmerLoader { blockHeight: 12 }
                Item { width: 1; height: 6 }
                ShimmerLoader { blockWidth: SkeletonLayout.fractionWidth(0.6, root.windowWidth, bars.width); blockHeight: 12 }
            }
        }
    }
}
