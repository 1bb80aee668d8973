pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A goal while the first page loads: two placeholder bars on a card.
ElegantCard {
    id: root
    objectName: "goalSkeletonRow"
    padding: 16
    spacing: 10
    ShimmerLoader { blockWidth: 200; blockHeight: 16 }
    ShimmerLoader { blockWidth: 140; blockHeight: 12 }
}
