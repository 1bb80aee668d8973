pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// The buffer's text as plain monospaced text on a document sheet: 16 px at a line height of
// 1.7 in the first face of the monospace stack installed here (its hint too), no border or
// fill, growing with its text, a 2 px caret kept 20 px inside the visible page. The text is
// shown in pieces of whole lines, one field each, stacked without a gap (MarkdownEditorPieces):
// a keystroke lays out its own piece again, never the whole document. The fields and the
// buffer's text controller follow each other: every keystroke and caret move goes to the
// buffer (which tells clean from dirty), and a change made elsewhere (a revert, the chapter
// rail's caret) comes back. The keys that leave a piece move the caret into the next one;
// shifted, they carry a selection over the piece's edge, which the pieces then hold and act on.
// Over a text in pieces the mouse goes to the pieces too, so a drag crosses the fields, and
// only the fields near the view are drawn.
DocumentSheet {
    id: root
    property MarkdownBuffer buffer: null
    readonly property MarkdownTextController textController: root.buffer ? root.buffer.textController : null
    pageHeight: column.implicitHeight
    // Whether the key being handled holds Shift: a caret move made then grows a selection over
    // pieces, any other move ends it.
    property bool shifted: false

    MarkdownEditorFace { id: face }
    MarkdownEditorPieces {
        id: pieces
        controller: root.textController
        stack: column
    }

    function pullFromController() {
        if (!root.textController || pieces.isBusy()) return
        pieces.pull()
        const caret = root.textController.selectionEnd
        const index = pieces.pieceAt(caret)
        const field = pieces.fieldAt(index) as TextArea
        const position = pieces.positionIn(index, caret)
        if (field && field.cursorPosition !== position && position <= field.length) field.cursorPosition = position
    }
    function keepCaretVisible(field: TextArea) {
        const flick = root.flickable
        if (!flick || !field.activeFocus) return
        const top = field.mapToItem(flick.contentItem, 0, field.cursorRectangle.y).y
        flick.contentY = face.scrollForCaret(flick.contentY, flick.height, flick.contentHeight, top,
                                             top + field.cursorRectangle.height)
    }
    // The stretch of the stack that is drawn: what the view shows and a view's height either
    // side of it.
    readonly property real drawnTop: root.flickable ? root.flickable.contentY - root.pageTop - root.flickable.height : 0
    readonly property real drawnBottom: root.flickable ? root.flickable.contentY - root.pageTop + 2 * root.flickable.height : column.height
    function place(index: int, position: int) {
        const field = pieces.fieldAt(index) as TextArea
        if (!field) return
        field.forceActiveFocus()
        field.cursorPosition = Math.max(0, Math.min(position, field.length))
        // The caret may have been there already, out of the view.
        root.keepCaretVisible(field)
    }
    // Undo and redo step through the edits of all pieces in the order they were made.
    function step(event: KeyEvent): bool {
        const kind = pieces.historyStep(event.key, event.modifiers)
        if (kind === MarkdownEditorPieces.NoStep || !pieces.ownsHistory()) return false
        event.accepted = true
        if (kind === MarkdownEditorPieces.UndoStep) pieces.undo()
        else pieces.redo()
        return true
    }
    // The position at x on the field's last line. Below that line's top the field's own hit
    // test gives its end, whatever the x.
    function onLastLine(field: TextArea, x: real): int {
        return field.positionAt(x, field.positionToRectangle(field.length).y + 1)
    }
    // Keys that take the caret out of its piece, or remove the line break between two.
    function cross(field: TextArea, index: int, event: KeyEvent) {
        root.shifted = (event.modifiers & Qt.ShiftModifier) !== 0
        // Typed text never leaves its piece: nothing is asked for it, unless a selection
        // reaches over pieces or a command key may select them all.
        if (pieces.count > 1 && (pieces.spanning || (event.modifiers & Qt.ControlModifier))
                && pieces.spanKey(event.key, event.modifiers, event.text)) {
            event.accepted = true
            return
        }
        if (!pieces.mayCross(event.key)) return
        if (root.step(event)) return
        if (pieces.count < 2) return
        const caret = field.cursorRectangle
        const vertical = event.key === Qt.Key_Up || event.key === Qt.Key_Down
        const action = pieces.crossingFor(event.key, event.modifiers, index, field.cursorPosition, field.length,
                                          field.selectionStart !== field.selectionEnd,
                                          vertical && caret.y <= field.positionToRectangle(0).y,
                                          vertical && caret.y >= field.positionToRectangle(field.length).y)
        if (action === MarkdownEditorPieces.None) return
        const x = caret.x
        event.accepted = true
        const before = pieces.fieldAt(index - 1) as TextArea
        const after = pieces.fieldAt(index + 1) as TextArea
        switch (action) {
        case MarkdownEditorPieces.ToPreviousEnd:
            root.place(index - 1, before ? before.length : 0)
            break
        case MarkdownEditorPieces.ToNextStart:
            root.place(index + 1, 0)
            break
        case MarkdownEditorPieces.ToPreviousLine:
            if (before) root.place(index - 1, root.onLastLine(before, x))
            break
        case MarkdownEditorPieces.ToNextLine:
            if (after) root.place(index + 1, after.positionAt(x, 1))
            break
        case MarkdownEditorPieces.JoinPrevious:
            root.place(index - 1, pieces.joinBefore(index))
            break
        case MarkdownEditorPieces.JoinNext:
            root.place(index, pieces.joinBefore(index + 1))
            break
        case MarkdownEditorPieces.ToFirst:
            root.place(0, 0)
            break
        case MarkdownEditorPieces.ToLast: {
            const last = pieces.fieldAt(pieces.count - 1) as TextArea
            root.place(pieces.count - 1, last ? last.length : 0)
            break
        }
        default:
            root.extend(field, index, action, x, before, after)
            break
        }
    }
    // A shifted move over a piece's edge: the selection's caret goes where the move goes.
    function extend(field: TextArea, index: int, action: int, x: real, before: TextArea, after: TextArea) {
        const anchor = field.cursorPosition === field.selectionStart ? field.selectionEnd : field.selectionStart
        let caret = -1
        switch (action) {
        case MarkdownEditorPieces.ExtendToPreviousEnd:
            caret = pieces.startOf(index) - 1
            break
        case MarkdownEditorPieces.ExtendToNextStart:
            caret = pieces.startOf(index + 1)
            break
        case MarkdownEditorPieces.ExtendToPreviousLine:
            if (before) caret = pieces.startOf(index - 1) + root.onLastLine(before, x)
            break
        case MarkdownEditorPieces.ExtendToNextLine:
            if (after) caret = pieces.startOf(index + 1) + after.positionAt(x, 1)
            break
        case MarkdownEditorPieces.ExtendToFirst:
            caret = 0
            break
        case MarkdownEditorPieces.ExtendToLast:
            caret = pieces.length()
            break
        }
        if (caret >= 0) pieces.extendFrom(index, anchor, caret)
    }

    Connections {
        target: root.textController
        function onChanged() { root.pullFromController() }
    }
    Connections {
        target: pieces
        function onCaretPlaced(field: Item) { root.keepCaretVisible(field as TextArea) }
    }

    Column {
        id: column
        width: root.pageWidth

        Repeater {
            model: pieces

            // A piece's place on the page, as high as its field.
            Item {
                id: slot
                required property int index
                width: column.width
                height: field.height

                TextArea {
                    id: field
                    readonly property int index: slot.index
                    objectName: "markdownEditor"
                    property bool ready: false
                    width: slot.width
                    // A field far from the view is left out of the frame: a line more or less
                    // in one piece moves every piece below it, which then costs nothing to
                    // draw. The field with the focus is always in.
                    visible: pieces.count === 1 || field.activeFocus || (slot.y + slot.height >= root.drawnTop && slot.y <= root.drawnBottom)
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
                    // The other fields keep showing their share of a selection over pieces.
                    persistentSelection: pieces.count > 1
                    Keys.onPressed: event => root.cross(field, field.index, event)
                    Keys.onReleased: root.shifted = false
                    onVisibleChanged: pieces.setDrawn(field, field.visible)
                    Component.onCompleted: {
                        pieces.follow(field, field.index)
                        if (root.textController) {
                            const caret = root.textController.selectionEnd
                            if (pieces.pieceAt(caret) === field.index)
                                field.cursorPosition = Math.min(pieces.positionIn(field.index, caret), field.length)
                        }
                        field.ready = true
                    }
                    function pushCaret() {
                        if (field.ready && root.textController && !pieces.isBusy()) {
                            const caret = pieces.startOf(field.index) + field.cursorPosition
                            root.textController.setSelection(caret, caret)
                        }
                    }
                    onCursorPositionChanged: {
                        if (pieces.spanning && field.activeFocus && !pieces.isBusy()) {
                            // The field moved the selection's caret itself (a shifted key within
                            // it), or a plain move or click ended the selection.
                            if (root.shifted) pieces.extendFrom(field.index, 0, pieces.startOf(field.index) + field.cursorPosition)
                            else pieces.clearSpan(field.index)
                        }
                        // A piece the caret is not in moves its own caret only when it is loaded.
                        if (field.activeFocus || pieces.count === 1) field.pushCaret()
                        root.keepCaretVisible(field)
                    }
                    onActiveFocusChanged: {
                        if (!field.activeFocus || pieces.isBusy()) return
                        // Focus come to this field from elsewhere ends a selection of the others.
                        if (pieces.count > 1) pieces.clearSpan(field.index)
                        field.pushCaret()
                    }

                    // The hint while the text is empty. The field draws its own placeholder without
                    // the line height, so the hint is a text of its own over the field's first line:
                    // the same face, size, line height and inset, in the tertiary colour; not
                    // selectable, and no part of the text.
                    Text {
                        objectName: "markdownEditorHint"
                        x: field.leftPadding
                        y: field.topPadding
                        width: field.width - field.leftPadding - field.rightPadding
                        visible: pieces.count === 1 && field.length === 0 && field.preeditText.length === 0
                        text: qsTr("Start typing Markdown…")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: field.font
                        lineHeight: face.lineHeight
                        lineHeightMode: Text.ProportionalHeight
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
    // The mouse over a text in pieces: a press, a drag or a Shift+click is taken where it falls
    // in the whole text, so that a drag leaving one field carries the selection into the next.
    // A text of one piece leaves the mouse to its field.
    MouseArea {
        objectName: "markdownEditorMouse"
        x: column.x
        y: column.y
        width: column.width
        height: column.height
        enabled: pieces.count > 1
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.IBeamCursor
        preventStealing: true
        onPressed: mouse => {
            root.shifted = false
            pieces.pressAt(mouse.x, mouse.y, mouse.modifiers)
        }
        onPositionChanged: mouse => {
            if (pressed) pieces.dragTo(mouse.x, mouse.y)
        }
    }
}
