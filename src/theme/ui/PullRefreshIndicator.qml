import QtQuick
import Morvane

// What a pull down at the top of a scrolling page shows: a disc that comes down with the pull,
// its arrow turning (and taking the accent) as the pull nears the point where letting go
// refreshes, and the kit's spinner while the refresh runs. Place it over the top of the page.
Item {
    id: root
    // How far the content is pulled down past its top, in pixels.
    property real pulled: 0
    // How far a pull must go for letting go to refresh.
    property real threshold: 64
    property bool refreshing: false
    readonly property real progress: Math.max(0, Math.min(1, root.pulled / root.threshold))

    implicitWidth: 36
    implicitHeight: 36
    visible: root.refreshing || root.pulled > 0
    opacity: root.refreshing ? 1 : root.progress
    transform: Translate { y: root.refreshing ? 12 : Math.min(root.pulled, root.threshold) * 0.75 - root.height * (1 - root.progress) }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.bgCard
        border.color: AppTheme.bdrMedium
        border.width: 0.5
    }
    Icon {
        objectName: "pullRefreshArrow"
        anchors.centerIn: parent
        visible: !root.refreshing
        name: "refresh"
        size: 18
        color: root.progress >= 1 ? AppTheme.accent : AppTheme.txtSecondary
        rotation: root.progress * 270
    }
    CircularLoader {
        objectName: "pullRefreshSpinner"
        anchors.centerIn: parent
        visible: root.refreshing
        size: 18
    }
}
