import QtQuick
import Morvane

// A task's status as a small tinted pill: its label in the status colour, an optional icon after.
Rectangle {
    id: root
    property string status
    property string icon

    readonly property color tone: TaskLook.statusColor(root.status, AppTheme.txtSecondary, AppTheme.txtTertiary)

    objectName: "taskStatusPill"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: 6
    color: AppTheme.withOpacity(root.tone, 0.10)
    border.width: 0.5
    border.color: AppTheme.withOpacity(root.tone, 0.22)

    Row {
        id: row
        x: 8
        y: 3
        spacing: 2
        Text {
            objectName: "taskStatusLabel"
            text: TaskLook.statusLabel(root.status)
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.tone
        }
        Text {
            visible: root.icon.length > 0
            text: root.icon
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 12
            color: root.tone
        }
    }
}
