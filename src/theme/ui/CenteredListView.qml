pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A list whose rows stay at a readable width on the wide layout. `rowDelegate` builds a row
// (it gets `index` and `rowWidth`). The padding of the scrolling area is set per side
// (`padding` is the default of all four); `bottomClearance` is the room the floating composer
// covers on phone layouts, added to the bottom padding only.
ListView {
    id: root
    property real maxWidth: 1280
    property real margin: 96
    property real padding: 16
    property real leftPadding: root.padding
    property real topPadding: root.padding
    property real rightPadding: root.padding
    property real bottomPadding: root.padding
    property real bottomClearance: 0
    property bool expanded: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    property Component rowDelegate
    readonly property real availableWidth: Math.max(0, root.width - root.leftPadding - root.rightPadding)
    readonly property real rowWidth: root.expanded
        ? Math.min(PageLayout.centeredContentWidth(root.width, root.maxWidth, root.margin), root.availableWidth)
        : root.availableWidth

    topMargin: root.topPadding
    bottomMargin: root.bottomPadding + (root.bottomClearance > 0 ? root.bottomClearance : 0)
    clip: true
    delegate: Item {
        id: row
        required property int index
        width: root.width
        height: loader.height
        Loader {
            id: loader
            objectName: "centeredRow"
            x: root.leftPadding + (root.availableWidth - root.rowWidth) / 2
            width: root.rowWidth
            sourceComponent: root.rowDelegate
            property int index: row.index
            property real rowWidth: root.rowWidth
        }
    }
}
