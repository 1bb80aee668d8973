import QtQuick
import Morvane

// What a pull down at the top of a scrolling page shows: a disc that comes down with the pull
// with a ring in it filling as the pull nears the point where letting go refreshes, then, while
// the refresh runs, the disc held `displacement` below the top with the ring turning. The ring
// is drawn with a 2.5 stroke in the brand's indigo, as adapted to the theme. Place it over the
// top of the page.
Item {
    id: root
    // How far the content is pulled down past its top, in pixels.
    property real pulled: 0
    // How far a pull must go for letting go to refresh.
    property real threshold: 64
    property bool refreshing: false
    // Where the disc's top settles while the refresh runs, below the top of the page.
    property real displacement: 12
    property real strokeWidth: 2.5
    property color color: AppTheme.accentAdapted("#3D4A94", AppTheme.isDark)
    readonly property real progress: Math.max(0, Math.min(1, root.pulled / root.threshold))
    // The disc's top: coming down from above the page with the pull, held while refreshing.
    readonly property real offset: root.refreshing ? root.displacement
                                                   : -root.height + (root.displacement + root.height) * root.progress

    implicitWidth: 40
    implicitHeight: 40
    visible: root.refreshing || root.pulled > 0
    opacity: root.refreshing ? 1 : Math.min(1, root.progress * 1.5)
    transform: Translate { y: root.offset }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppTheme.bgCard
        border.color: AppTheme.bdrMedium
        border.width: 0.5
    }
    // While pulling: the ring filled to four fifths at the threshold; while refreshing: turning.
    LoaderArc {
        id: ring
        objectName: "pullRefreshRing"
        anchors.centerIn: parent
        width: 22
        height: 22
        track: false
        color: root.color
        strokeWidth: root.strokeWidth
        fraction: root.refreshing ? -1 : root.progress * 0.8
        NumberAnimation on value {
            running: root.refreshing && root.visible
            from: 0; to: 1; duration: 1200; loops: Animation.Infinite
        }
    }
}
