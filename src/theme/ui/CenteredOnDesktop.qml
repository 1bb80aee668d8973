import QtQuick
import Morvane

// Keeps page content at a readable width on the wide layout and edge to edge on narrow ones.
// The content goes inside as children; it is laid out to `contentWidth`.
Item {
    id: root
    property real maxWidth: 1280
    property real margin: 96
    property bool expanded: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    default property alias content: box.data
    readonly property real contentWidth: root.expanded
        ? PageLayout.centeredContentWidth(root.width, root.maxWidth, root.margin) : root.width

    implicitHeight: box.childrenRect.height
    Item {
        id: box
        objectName: "centeredBox"
        width: root.contentWidth
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
