pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// The buffer's text as plain monospaced text on a document sheet: 16 px at a line height of
// 1.7 in the first face of the monospace stack installed here (its hint too), no border or
// fill, growing with its text, a 2 px caret kept 20 px inside the visible page. The field and
// the buffer's text controller follow each other: every keystroke and caret move goes to the
// buffer (which tells clean from dirty), and a change made elsewhere (a revert, the chapter
// rail's caret) comes back. Edits go over one at a time, as the range each replaced
// (MarkdownEditorSync).
DocumentSheet {
    id: root
    property MarkdownBuffer buffer: null
    readonly property MarkdownTextController textController: root.buffer ? root.buffer.textController : null
    pageHeight: field.implicitHeight

    MarkdownEditorFace { id: face }
    MarkdownEditorSync {
        id: sync
        field: field
        controller: root.textController
    }

    function pullFromController() {
        if (!root.textController || sync.isPushing()) return
        sync.pull()
        const caret = root.textController.selectionEnd
        if (field.cursorPosition !== caret && caret <= field.length) field.cursorPosition = caret
    }
    function keepCaretVisible() {
        const flick = root.flickable
        if (!flick || !field.activeFocus) return
        const top = field.mapToItem(flick.contentItem, 0, field.cursorRectangle.y).y
        flick.contentY = face.scrollForCaret(flick.contentY, flick.height, flick.contentHeight, top,
                                             top + field.cursorRectangle.height)
    }

    Connections {
        target: root.textController
        function onChanged() { root.pullFromController() }
    }

    TextArea {
        id: field
        objectName: "markdownEditor"
        property bool ready: false
        width: root.pageWidth
        background: null
        padding: 0
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        focus: false
        color: AppTheme.txtPrimary
        selectByMouse: true
        cursorDelegate: Rectangle {
            width: 2
            color: AppTheme.txtPrimary
            visible: field.cursorVisible
        }
        font.family: face.family
        font.pixelSize: face.pixelSize
        Component.onCompleted: {
            if (root.textController) {
                sync.pull()
                field.cursorPosition = Math.min(root.textController.selectionEnd, field.length)
            } else {
                face.applyLineHeight(field.textDocument)
            }
            field.ready = true
        }
        onCursorPositionChanged: {
            if (field.ready && root.textController && !sync.isPushing())
                root.textController.setSelection(field.cursorPosition, field.cursorPosition)
            root.keepCaretVisible()
        }
    }

    // The hint while the field is empty. The field draws its own placeholder without the line
    // height, so the hint is a text of its own over the field's first line: the same face, size,
    // line height and inset, in the tertiary colour; not selectable, and no part of the text.
    Text {
        objectName: "markdownEditorHint"
        x: field.x + field.leftPadding
        y: field.y + field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        visible: field.length === 0 && field.preeditText.length === 0
        text: qsTr("Start typing Markdown…")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: field.font
        lineHeight: face.lineHeight
        lineHeightMode: Text.ProportionalHeight
        color: AppTheme.txtTertiary
    }
}
