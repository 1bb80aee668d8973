pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A field's value in read mode: an em dash when empty. With `multiLine`, the first line in the
// primary colour and each further non-blank line smaller and muted.
ColumnLayout {
    id: root
    property string value
    property bool multiLine: false
    readonly property string trimmed: root.value.trim()
    readonly property var lines: root.trimmed.split("\n")

    spacing: 2
    Text {
        objectName: "readOnlyValue"
        Layout.fillWidth: true
        Layout.topMargin: root.trimmed.length === 0 ? 2 : 0
        Layout.bottomMargin: root.trimmed.length === 0 ? 2 : 0
        text: root.trimmed.length === 0 ? "—" : (root.multiLine ? root.lines[0] : root.trimmed)
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: root.trimmed.length === 0 ? AppTheme.txtTertiary : AppTheme.txtPrimary
        wrapMode: Text.Wrap
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
    // until their next pass, and a resize before it would reach the deleted ones.
    Column {
        id: trimColumn
        Layout.fillWidth: true
        visible: trimRepeater.count > 0
        spacing: 2
        Repeater {
            id: trimRepeater
            model: root.multiLine ? root.lines.slice(1).filter(line => line.trim().length > 0) : []
            delegate: Text {
                required property string modelData
                width: trimColumn.width
                text: modelData
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.isDark ? AppTheme.txtMuted : AppTheme.txtSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
