pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The mentions page while it loads: five still bars, at most 820 wide on the wide layout.
Flickable {
    id: root
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    readonly property bool expanded: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property real available: root.width - 48
    Column {
        id: column
        objectName: "mentionsLoading"
        y: 16
        width: root.expanded ? Math.min(root.available, PageLayout.centeredContentWidth(root.available, 820, 96)) : root.available
        x: 24 + (root.available - width) / 2
        Repeater {
            model: 5
            delegate: Item {
                required property int index
                width: column.width
                height: (index === 0 ? 92 : 76) + 12
                Rectangle { width: parent.width; height: parent.height - 12; radius: 6; color: AppTheme.bgCard }
            }
        }
    }
}
