pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's date chip: the month over the day, in the chip's accent.
Rectangle {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TilePreviewRow row: null
    objectName: "leadingDateChip"
    readonly property color chipAccent: root.row ? root.row.chipAccent : AppTheme.transparent
    x: 16
    y: root.row ? root.row.partY(36) : 0
    width: 36
    height: 36
    radius: 8
    color: AppTheme.accentBgTint(root.chipAccent, AppTheme.isDark)
    Column {
        anchors.centerIn: parent
        spacing: -1
        Text {
            objectName: "chipMonth"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.row ? root.row.chipMonth : ""
            textFormat: Text.PlainText
            font: AppTheme.font(9, 700, 0.4)
            color: AppTheme.accentText(root.chipAccent, AppTheme.isDark)
        }
        Text {
            objectName: "chipDay"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.row ? String(root.row.chipDay) : ""
            textFormat: Text.PlainText
            font: AppTheme.font(14, 700)
            color: AppTheme.accentText(root.chipAccent, AppTheme.isDark)
        }
    }
}
