import QtQuick
import Morvane
import Morvane.SidePanel

// Lies over a grid's column titles and resizes the column whose right edge the press is on
// (the layout pushes and pulls its neighbour); any other press goes through to the titles.
MouseArea {
    id: root
    property GridColumnLayout layout: null
    // The table the titles follow, for its horizontal scroll.
    property Flickable view: null
    property int column: -1
    property real lastX: 0

    preventStealing: true
    onPressed: mouse => {
        root.column = root.layout ? root.layout.edgeAt(mouse.x + (root.view ? root.view.contentX : 0), 4) : -1
        if (root.column < 0) {
            mouse.accepted = false
            return
        }
        root.lastX = mouse.x
    }
    onPositionChanged: mouse => {
        if (root.column < 0 || !root.layout) return
        root.layout.resize(root.column, mouse.x - root.lastX)
        root.lastX = mouse.x
    }
    onReleased: root.column = -1
    onCanceled: root.column = -1
}
