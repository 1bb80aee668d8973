import QtQuick
import Morvane

// A loading block: the shimmer base colour in its shape with a lighter band sweeping across
// once every 1.5 s. Every loader follows the one ShimmerClock, so many loaders cost one
// animation and sweep together; a hidden loader gives its place on the clock back.
// `width` left unset (or infinite) fills the space given; a circle ignores `borderRadius`.
Item {
    id: root
    property real blockWidth: Infinity
    property real blockHeight: 16
    property real borderRadius: 4
    property bool circle: false
    property real margin: 0
    property real availableWidth: parent ? parent.width : 0
    readonly property real shownWidth: root.circle ? root.blockHeight
        : (isFinite(root.blockWidth) ? Math.min(root.blockWidth, Math.max(0, root.availableWidth - 2 * root.margin))
                                      : Math.max(0, root.availableWidth - 2 * root.margin))

    implicitWidth: root.shownWidth + 2 * root.margin
    implicitHeight: root.blockHeight + 2 * root.margin

    ShimmerSubscription { clock: ShimmerClock; active: root.visible }

    Rectangle {
        id: base
        objectName: "shimmerBase"
        x: root.margin
        y: root.margin
        // Qt paints a painted item into a picture of its rounded size: a block under half a
        // pixel across (one growing in from nothing as its row is laid out) would paint into no
        // picture at all, so it is drawn as what it shows, nothing.
        width: root.shownWidth < 0.5 ? 0 : root.shownWidth
        height: root.blockHeight < 0.5 ? 0 : root.blockHeight
        radius: root.circle ? height / 2 : root.borderRadius
        color: AppTheme.shimmerBg
        ShimmerBand {
            objectName: "shimmerBand"
            anchors.fill: parent
            phase: ShimmerClock.phase
            highlight: AppTheme.shimmerHl
            circle: root.circle
            radius: root.borderRadius
        }
    }
}
