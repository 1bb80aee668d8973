import QtQuick
import QtQuick.Layouts
import Morvane

// One field of the contact forms: the kit's labelled field, reporting each edit and its focus.
ElegantTextField {
    id: root
    property int lines: 1
    property int hints: Qt.ImhNone
    signal edited(string text)
    signal focusReported(bool focused)
    Layout.fillWidth: true
    maxLines: root.lines
    minLines: root.lines > 1 ? root.lines : 0
    inputMethodHints: root.hints
    onTextEdited: text => root.edited(text)
    Connections {
        target: root.editor
        function onActiveFocusChanged() { root.focusReported(root.editor.activeFocus) }
    }
}
