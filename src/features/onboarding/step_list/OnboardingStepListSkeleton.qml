pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The loading view of the onboarding summary: `count` card placeholders 12 apart, each a block,
// two bars and a small block at the end. It does not scroll; 0 shows nothing.
Column {
    id: root
    objectName: "onboardingStepListSkeleton"
    property int count: 5

    width: 560
    spacing: 12

    Repeater {
        model: Math.max(0, root.count)
        delegate: CleanContainer {
            objectName: "stepListSkeletonCard"
            width: root.width
            padding: 16
            Item {
                implicitHeight: 40
                implicitWidth: root.width - 32
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    ShimmerLoader { blockWidth: 40; blockHeight: 40; borderRadius: 6; availableWidth: 40 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ShimmerLoader { blockWidth: 120; blockHeight: 16; availableWidth: 120 }
                        ShimmerLoader { blockWidth: 80; blockHeight: 12; availableWidth: 80 }
                    }
                }
                ShimmerLoader {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    blockWidth: 24
                    blockHeight: 24
                    availableWidth: 24
                }
            }
        }
    }
}
