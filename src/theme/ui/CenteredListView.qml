pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A list whose rows stay at a readable width on the wide layout. `rowDelegate` builds a row
// (it gets `index` and `rowWidth`); `bottomClearance` is the room the floating composer covers
// on phone layouts, added to the bottom padding only.
ListView {
    id: root
    property real maxWidth: 1280
    property real margin: 96
    property real padding: 16
    property real bottomClearance: 0
    property bool expanded: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    property Component rowDelegate
    readonly property real rowWidth: root.expanded
        ? Math.min(PageLayout.centeredContentWidth(root.width, root.maxWidth, root.margin), root.width - 2 * root.padding)
        : root.width - 2 * root.padding

    topMargin: root.padding
    bottomMargin: root.padding + (root.bottomClearance > 0 ? root.bottomClearance : 0)
    clip: true
    delegate: Item {
        id: row
        required property int index
        width: root.width
        height: loader.height
        Loader {
            id: loader
            width: root.rowWidth
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: root.rowDelegate
            property int index: row.index
            property real rowWidth: root.rowWidth
        }
    }
}
