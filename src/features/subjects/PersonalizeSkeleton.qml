pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The Personalize page before its first answer: the profile card's shape, then three blocks of
// three rows each, side by side in a wide window and stacked in a narrow one.
Flickable {
    id: root
    property bool expanded: false
    readonly property real columnWidth: Math.max(0, root.width - 48)
    readonly property real gap: root.expanded ? 28 : 20
    readonly property real blockWidth: root.expanded ? (root.columnWidth - 2 * 20) / 3 : root.columnWidth
    contentWidth: width
    contentHeight: column.height + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    // A caption bar over a card of three rows: an icon tile, a title and a subtitle each.
    component SkeletonBlock: Column {
        id: block
        spacing: 8
        ShimmerLoader { blockWidth: 160; blockHeight: 12; availableWidth: block.width }
        // The card lays its children out in a column inside its padding.
        CleanContainer {
            width: block.width
            padding: 16
            Column {
                id: rows
                Layout.preferredWidth: block.width - 32
                spacing: 16
                Repeater {
                    model: 3
                    delegate: Row {
                        id: row
                        required property int index
                        readonly property real linesWidth: Math.max(0, rows.width - 36 - 12)
                        spacing: 12
                        ShimmerLoader { objectName: "profileSkeletonRow"; blockWidth: 36; blockHeight: 36; borderRadius: 8; availableWidth: 36 }
                        Column {
                            spacing: 6
                            y: 4
                            ShimmerLoader { blockWidth: row.linesWidth * (row.index === 2 ? 0.5 : 0.7); blockHeight: 14; availableWidth: row.linesWidth }
                            ShimmerLoader { blockWidth: row.linesWidth * 0.9; blockHeight: 10; availableWidth: row.linesWidth }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: column
        objectName: "profileSkeletonColumn"
        x: 24
        y: 24
        width: root.columnWidth
        spacing: root.gap

        CleanContainer {
            objectName: "profileSkeletonCard"
            width: column.width
            padding: 20
            Row {
                Layout.preferredWidth: column.width - 40
                spacing: 16
                ShimmerLoader { circle: true; blockHeight: 56 }
                Column {
                    y: 10
                    spacing: 10
                    ShimmerLoader { blockWidth: 180; blockHeight: 18; availableWidth: column.width - 132 }
                    ShimmerLoader { blockWidth: 240; blockHeight: 12; availableWidth: column.width - 132 }
                }
            }
        }

        Flow {
            objectName: "profileSkeletonBlocks"
            width: column.width
            spacing: root.expanded ? 20 : root.gap
            Repeater {
                model: 3
                delegate: SkeletonBlock { width: root.blockWidth }
            }
        }
    }
}
