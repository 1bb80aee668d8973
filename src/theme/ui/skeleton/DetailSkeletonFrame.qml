import QtQuick
import QtQuick.Controls
import Morvane

// The scrolling frame of the detail skeletons: content centred at 800 wide, at least 24 from
// each side, 20 above and below.
Flickable {
    id: root
    default property alias content: column.data
    readonly property real inset: SkeletonLayout.detailInset(root.width)
    readonly property real columnWidth: Math.max(0, root.width - 2 * root.inset)
    readonly property real windowWidth: Window.window ? Window.window.width : root.width
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Column {
        id: column
        objectName: "skeletonColumn"
        x: root.inset
        y: 20
        width: root.columnWidth
    }
}
