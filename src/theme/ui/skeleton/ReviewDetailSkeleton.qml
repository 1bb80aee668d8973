pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The review detail page while its record loads.
DetailSkeletonFrame {
    id: root
    objectName: "reviewDetailSkeleton"
    CleanContainer {
        width: root.columnWidth
        padding: 20
        Row {
            spacing: 12
            ShimmerLoader { circle: true; blockHeight: 36 }
            Column {
                spacing: 6
                ShimmerLoader { blockWidth: 120; blockHeight: 14; availableWidth: 120 }
                ShimmerLoader { blockWidth: 180; blockHeight: 12; availableWidth: 180 }
            }
        }
        Item { implicitHeight: 16 }
        ShimmerLoader { blockWidth: 0.6 * root.windowWidth; blockHeight: 18; availableWidth: root.columnWidth - 40 }
        Item { implicitHeight: 8 }
        ShimmerLoader { blockWidth: 160; blockHeight: 12; availableWidth: root.columnWidth - 40 }
    }
    Item { width: 1; height: 20 }
    ShimmerLoader { blockWidth: 120; blockHeight: 12 }
    Item { width: 1; height: 8 }
    CleanContainer {
        width: root.columnWidth
        padding: 20
        spacing: 6
        Repeater {
            model: [0.85, 0.78, 0.82, 0.5]
            delegate: ShimmerLoader {
                id: reviewLine
                required property real modelData
                blockWidth: reviewLine.modelData * root.windowWidth
                blockHeight: 14
                availableWidth: root.columnWidth - 40
            }
        }
    }
    Item { width: 1; height: 20 }
    ShimmerLoader { blockWidth: 140; blockHeight: 12 }
    Item { width: 1; height: 8 }
    CleanContainer {
        width: root.columnWidth
        padding: 20
        ShimmerLoader { blockHeight: 96; borderRadius: 6; availableWidth: root.columnWidth - 40 }
        Item { implicitHeight: 16 }
        Row {
            spacing: 8
            ShimmerLoader { blockWidth: 140; blockHeight: 36; borderRadius: 6; availableWidth: 140 }
            ShimmerLoader { blockWidth: 110; blockHeight: 28; borderRadius: 6; availableWidth: 110 }
            ShimmerLoader { blockWidth: 70; blockHeight: 28; borderRadius: 6; availableWidth: 70 }
        }
    }
}
