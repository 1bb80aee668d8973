pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// The spinner a preview row's play button shows while its audio loads, over the button the row
// draws.
CircularLoader {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TileRowView row: null
    objectName: "playSpinner"
    x: 16 + 9
    y: root.row ? root.row.lineY + Math.round((root.row.lineHeight - 32) / 2) + 9 : 0
    size: 14
    color: AppTheme.white
}
