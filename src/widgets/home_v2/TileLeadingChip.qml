pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A preview row's date chip: the month over the day, in the chip's accent.
Rectangle {
    id: root
    required property TilePreviewRow row
    objectName: "leadingDateChip"
    x: 16
    y: root.row.partY(36)
    width: 36
    height: 36
    radius: 8
    color: AppTheme.accentBgTint(root.row.chipAccent, AppTheme.isDark)
    Column {
        anchors.centerIn: parent
        spacing: -1
        Text {
            objectName: "chipMonth"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.row.chipMonth
            textFormat: Text.PlainText
            font: AppTheme.font(9, 700, 0.4)
            color: AppTheme.accentText(root.row.chipAccent, AppTheme.isDark)
        }
        Text {
            objectName: "chipDay"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(root.row.chipDay)
            textFormat: Text.PlainText
            font: AppTheme.font(14, 700)
            color: AppTheme.accentText(root.row.chipAccent, AppTheme.isDark)
        }
    }
}
