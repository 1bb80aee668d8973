import QtQuick
import Morvane

// The place of onboarding content still on its way: a heading and a few lines of shimmer.
Column {
    id: root
    objectName: "onboardingSkeleton"
    spacing: 12
    width: 520

    ShimmerLoader { blockWidth: root.width * 0.6; blockHeight: 24; borderRadius: 6; anchors.horizontalCenter: parent.horizontalCenter }
    ShimmerLoader { blockWidth: root.width * 0.8; blockHeight: 14; anchors.horizontalCenter: parent.horizontalCenter }
    Item { width: 1; height: 12 }
    ShimmerLoader { blockWidth: root.width; blockHeight: 56; borderRadius: 8 }
    ShimmerLoader { blockWidth: root.width; blockHeight: 56; borderRadius: 8 }
    ShimmerLoader { blockWidth: root.width; blockHeight: 56; borderRadius: 8 }
}
