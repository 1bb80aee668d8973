pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One free-text field of the creative project card: the trimmed text in the secondary colour
// (an em dash when empty) while reading, a box of `lines` lines while editing.
ProposalFieldBlock {
    id: root
    property string value
    property string hint
    property int lines: 3
    property bool editing: false
    signal edited(string text)

    Text {
        objectName: "storySupportingValue"
        Layout.fillWidth: true
        visible: !root.editing
        text: root.value.trim().length > 0 ? root.value.trim() : "—"
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: root.value.trim().length > 0 ? AppTheme.txtSecondary : AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
    ProposalTextField {
        id: box
        objectName: "storyTextField_" + root.fieldKey
        Layout.fillWidth: true
        visible: root.editing
        implicitHeight: root.lines * box.lineHeightPx + 24
        text: root.value
        hint: root.hint
        onTextEdited: text => root.edited(text)
    }
}
