pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A list row while it loads: an avatar circle, a title bar and `lineCount` text lines (the
// last one shorter). Bars are sized by the window width and never pass the row.
Item {
    id: root
    property int lineCount: 3
    readonly property real windowWidth: Window.window ? Window.window.width : width

    implicitWidth: 360
    implicitHeight: card.height + 16

    DecoratedBox {
        id: card
        x: 16
        y: 8
        width: root.width - 32
        height: Math.max(48, bars.implicitHeight) + 32
        Row {
            x: 16
            y: 16
            spacing: 12
            ShimmerLoader { circle: true; blockHeight: 48 }
            Column {
                id: bars
                objectName: "shimmerBars"
                width: card.width - 32 - 48 - 12
                ShimmerLoader {
                    objectName: "shimmerTitle"
                    blockWidth: SkeletonLayout.fractionWidth(0.6, root.windowWidth, bars.width)
                    blockHeight: 20
                }
                Item { width: 1; height: 8 }
                Repeater {
                    model: root.lineCount
                    delegate: Column {
                        id: line
                        required property int index
                        width: bars.width
                        ShimmerLoader {
                            objectName: "shimmerLine"
                            blockWidth: SkeletonLayout.fractionWidth(line.index === root.lineCount - 1 ? 0.4 : 0.7,
                                                                     root.windowWidth, bars.width)
                            blockHeight: 14
                        }
                        Item { width: 1; height: line.index < root.lineCount - 1 ? 6 : 0 }
                    }
                }
            }
        }
    }
}
