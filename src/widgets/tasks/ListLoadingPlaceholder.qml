pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A list page's placeholder while it loads (the reports list): three card-coloured blocks in the
// page's centred column, at most 820 wide, with 96 of margin on wide layouts.
Flickable {
    id: root
    property bool wide: width >= 1024

    objectName: "listLoadingPlaceholder"
    contentHeight: column.implicitHeight + 24
    clip: true

    Column {
        id: column
        readonly property real side: root.wide ? 96 : 24
        x: Math.max(side, (root.width - width) / 2)
        y: 12
        width: Math.min(820, root.width - 2 * side)
        spacing: 16
        Repeater {
            model: 3
            Rectangle {
                width: column.width
                height: 140
                radius: 6
                color: AppTheme.bgCard
            }
        }
    }
}
