pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// A preview row's chevron: turned while the row is expanded; a tap runs the row's `chevronTapped`.
TileDisclosureChevron {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TileRowView row: null
    x: root.row ? Math.round(root.row.width - 12 - 24) : 0
    y: root.row ? root.row.lineY + Math.round((root.row.lineHeight - 24) / 2) : 0
    open: root.row !== null && root.row.expanded
    tappable: root.row !== null && root.row.interactive
    onTapped: if (root.row) root.row.chevronTapped()
}
