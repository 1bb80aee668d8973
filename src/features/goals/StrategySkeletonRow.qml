pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A strategy while the first page loads: three placeholder bars on a card.
ElegantCard {
    id: root
    objectName: "strategySkeletonRow"
    padding: 16
    spacing: 10
    ShimmerLoader { blockWidth: 220; blockHeight: 16 }
    ShimmerLoader { blockWidth: 320; blockHeight: 12 }
    ShimmerLoader { blockWidth: 160; blockHeight: 12 }
}
