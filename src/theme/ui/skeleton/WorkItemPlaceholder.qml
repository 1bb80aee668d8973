import QtQuick
import Morvane

// One grey placeholder row while a part of a page loads.
Rectangle {
    objectName: "workItemPlaceholder"
    implicitHeight: 56
    radius: 6
    color: AppTheme.bgCard
    ShimmerLoader {
        x: 16
        y: 20
        blockWidth: 200
        blockHeight: 16
    }
}
