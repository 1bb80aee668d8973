pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's source icon on a faint tile of the row's accent.
Rectangle {
    id: root
    required property TilePreviewRow row
    objectName: "leadingSourceIcon"
    x: 16
    y: root.row.partY(28)
    width: 28
    height: 28
    radius: 7
    color: AppTheme.withOpacity(root.row.accent, 0.1)
    TintedImage {
        anchors.centerIn: parent
        width: 14
        height: 14
        source: root.row.iconPath
        color: root.row.accent
    }
}
