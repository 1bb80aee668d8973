pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The placeholder of a note card while the first page loads: a title bar, two text lines (the
// second shorter) and two tag-sized pills.
Rectangle {
    id: root
    objectName: "noteCardSkeleton"
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.color: AppTheme.bdrHairline
    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8
        ShimmerLoader { blockHeight: 16; blockWidth: column.width * 0.5 }
        ShimmerLoader { blockHeight: 12 }
        ShimmerLoader { blockHeight: 12; blockWidth: column.width * 0.7 }
        Row {
            spacing: 6
            ShimmerLoader { blockHeight: 18; blockWidth: 48 }
            ShimmerLoader { blockHeight: 18; blockWidth: 56 }
        }
    }
}
