import QtQuick
import Morvane

// One tag: a dot in the tag's colour and its text, on a faint box of that colour.
Rectangle {
    id: root
    property string tag

    readonly property color tone: TaskLook.tagColor(root.tag)

    objectName: "taskTagChip"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 6
    color: AppTheme.withOpacity(root.tone, 0.16)
    border.width: 1
    border.color: AppTheme.withOpacity(root.tone, 0.32)

    Row {
        id: row
        x: 8
        y: 4
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: root.tone
        }
        Text {
            text: root.tag
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: AppTheme.txtPrimary
        }
    }
}
