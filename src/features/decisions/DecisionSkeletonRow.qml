pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A rule while the first page loads: two short pills side by side, a full-width bar and two
// thinner bars (the last at 70 % of the window's width, never past the card), on a card of the
// card colour with a faint border.
Rectangle {
    id: root
    readonly property real windowWidth: Window.window ? Window.window.width : width

    objectName: "decisionSkeletonRow"
    implicitHeight: bars.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.withOpacity(AppTheme.bdrLight, 0.6)

    Column {
        id: bars
        x: 16
        y: 16
        width: root.width - 32
        spacing: 10
        Row {
            spacing: 8
            ShimmerLoader { objectName: "skeletonPill"; availableWidth: bars.width; blockWidth: 72; blockHeight: 20; borderRadius: 10 }
            ShimmerLoader { objectName: "skeletonPill"; availableWidth: bars.width; blockWidth: 96; blockHeight: 20; borderRadius: 10 }
        }
        ShimmerLoader { objectName: "skeletonBar"; blockHeight: 16 }
        ShimmerLoader { objectName: "skeletonLine"; blockHeight: 12 }
        ShimmerLoader {
            objectName: "skeletonLine"
            blockWidth: SkeletonLayout.fractionWidth(0.7, root.windowWidth, bars.width)
            blockHeight: 12
        }
    }
}
