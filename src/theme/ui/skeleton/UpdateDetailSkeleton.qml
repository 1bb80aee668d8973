pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The update detail page while its record loads.
DetailSkeletonFrame {
    id: root
    objectName: "updateDetailSkeleton"
    CleanContainer {
        width: root.columnWidth
        padding: 20
        Row {
            spacing: 12
            ShimmerLoader { circle: true; blockHeight: 36 }
            Column {
                spacing: 4
                ShimmerLoader { blockWidth: 80; blockHeight: 12; availableWidth: 80 }
                ShimmerLoader { blockWidth: 120; blockHeight: 12; availableWidth: 120 }
            }
        }
        Item { implicitHeight: 16 }
        ShimmerLoader { blockWidth: 0.7 * root.windowWidth; blockHeight: 22; availableWidth: root.columnWidth - 40 }
        Item { implicitHeight: 6 }
        ShimmerLoader { blockWidth: 0.45 * root.windowWidth; blockHeight: 22; availableWidth: root.columnWidth - 40 }
    }
    Item { width: 1; height: 16 }
    ShimmerLoader { blockHeight: 200; borderRadius: 12 }
    Item { width: 1; height: 16 }
    Repeater {
        model: [0.85, 0.78, 0.82, 0.5]
        delegate: Column {
            id: line
            required property real modelData
            required property int index
            width: root.columnWidth
            ShimmerLoader { blockWidth: line.modelData * root.windowWidth; blockHeight: 14 }
            Item { width: 1; height: line.index < 3 ? 6 : 0 }
        }
    }
}
