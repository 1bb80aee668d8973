pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's source icon on a faint tile of the row's accent.
Rectangle {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TilePreviewRow row: null
    objectName: "leadingSourceIcon"
    readonly property color accent: root.row ? root.row.accent : AppTheme.accent
    x: 16
    y: root.row ? root.row.partY(28) : 0
    width: 28
    height: 28
    radius: 7
    color: AppTheme.withOpacity(root.accent, 0.1)
    TintedImage {
        anchors.centerIn: parent
        width: 14
        height: 14
        source: root.row ? root.row.iconPath : ""
        color: root.accent
    }
}
