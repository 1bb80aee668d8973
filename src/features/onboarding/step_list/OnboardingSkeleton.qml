pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The loading view of the onboarding pages: shimmering placeholders for a heading, the setup
// progress (a count row, the bar and five chips) and a card, in a scrolling column. Drawn from
// nothing but its size; every block follows the kit's one shimmer sweep.
Flickable {
    id: root
    objectName: "onboardingSkeleton"
    readonly property real innerWidth: Math.max(0, root.width - 48)

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 48
    contentWidth: root.width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 24
        y: 24
        width: root.innerWidth
        spacing: 24

        Column {
            spacing: 8
            ShimmerLoader { blockWidth: 200; blockHeight: 28 }
            ShimmerLoader { blockWidth: 280; blockHeight: 16 }
        }

        Column {
            objectName: "skeletonProgress"
            width: column.width
            spacing: 10
            Item {
                width: column.width
                height: 14
                ShimmerLoader { anchors.left: parent.left; blockWidth: 120; blockHeight: 14 }
                ShimmerLoader { anchors.right: parent.right; blockWidth: 40; blockHeight: 14 }
            }
            ShimmerLoader { width: column.width; blockHeight: 6 }
            Row {
                height: 36
                spacing: 8
                Repeater {
                    model: 5
                    delegate: ShimmerLoader {
                        required property int index
                        objectName: "skeletonChip"
                        blockWidth: OnboardingFrameLayout.skeletonChipWidth(index)
                        blockHeight: 36
                        borderRadius: 8
                        availableWidth: blockWidth
                    }
                }
            }
        }

        CleanContainer {
            objectName: "skeletonCard"
            width: column.width
            padding: 20
            spacing: 12
            Row {
                spacing: 12
                ShimmerLoader { blockWidth: 48; blockHeight: 48; borderRadius: 8; availableWidth: 48 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ShimmerLoader { blockWidth: 150; blockHeight: 20; availableWidth: 150 }
                    ShimmerLoader { blockWidth: 100; blockHeight: 14; availableWidth: 100 }
                }
            }
            ShimmerLoader { blockHeight: 14; availableWidth: column.width - 40 }
            ShimmerLoader { blockWidth: root.Window.width * 0.7; blockHeight: 14; availableWidth: column.width - 40 }
            ShimmerLoader { blockWidth: 140; blockHeight: 14; availableWidth: column.width - 40 }
            ShimmerLoader { blockHeight: 120; borderRadius: 8; availableWidth: column.width - 40 }
            ShimmerLoader { blockHeight: 48; borderRadius: 6; availableWidth: column.width - 40 }
        }
    }
}
