pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's chevron: turned while the row is expanded; a tap runs the row's `chevronTapped`.
TileDisclosureChevron {
    id: root
    required property TilePreviewRow row
    x: Math.round(root.row.width - 12 - 24)
    y: root.row.partY(24)
    open: root.row.expanded
    tappable: root.row.interactive
    onTapped: root.row.chevronTapped()
}
