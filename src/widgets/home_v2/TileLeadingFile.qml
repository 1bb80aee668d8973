pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's file-type badge: the extension on a faint square.
Rectangle {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TilePreviewRow row: null
    objectName: "leadingFileBadge"
    x: 16
    y: root.row ? root.row.partY(32) : 0
    width: 32
    height: 32
    radius: 7
    color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
    Text {
        anchors.centerIn: parent
        text: root.row ? root.row.badge : ""
        textFormat: Text.PlainText
        font: AppTheme.font(9, 700)
        color: AppTheme.txtSecondary
    }
}
