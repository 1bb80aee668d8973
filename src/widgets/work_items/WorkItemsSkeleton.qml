pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A list of work items while it loads: five cards of two grey bars each.
Column {
    id: root
    objectName: "workItemsSkeleton"
    spacing: 12
    Repeater {
        model: 5
        Rectangle {
            objectName: "workItemsSkeletonCard"
            width: root.width
            height: 76
            radius: 6
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.withOpacity(AppTheme.bdrLight, 0.6)
            Column {
                x: 16
                y: 18
                width: parent.width - 32
                spacing: 12
                ShimmerLoader { blockWidth: 220; blockHeight: 16 }
                ShimmerLoader { blockWidth: 140; blockHeight: 12 }
            }
        }
    }
}
