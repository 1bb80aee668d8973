pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The one text field of the app: a filled box with a floating label, a hint, a helper or
// error line and an optional suffix. It grows from `minLines` to `maxLines` and scrolls past
// them; a single-line field reports Return through `fieldSubmitted`. Form validation goes
// through validate(check), where `check` maps the text to an error text or nothing.
Item {
    id: root
    property alias text: edit.text
    property string label
    property string hint
    property string helperText
    property string errorText
    // A view at the end of the field (an item).
    property alias suffix: suffixSlot.data
    property int maxLines: 1
    property int minLines: 0
    property int maxLength: -1
    property int inputMethodHints: Qt.ImhNone
    property bool readOnly: false
    property bool autofocus: false
    // The last verdict of validate(); shown like errorText.
    property string validationError
    readonly property string shownError: root.errorText.length > 0 ? root.errorText : root.validationError
    readonly property bool floating: edit.activeFocus || edit.text.length > 0
    readonly property real lineHeightPx: Math.ceil(16 * 1.55)
    readonly property color errorColor: "#E53E3E"
    property alias editor: edit

    signal textEdited(string text)
    signal fieldSubmitted(string text)

    // Form validation: `check` takes the text and gives the error text, or nothing when valid.
    function validate(check) {
        const verdict = check ? check(edit.text) : ""
        root.validationError = verdict ? String(verdict) : ""
        return root.validationError.length === 0
    }

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 6

        Rectangle {
            id: box
            objectName: "fieldBox"
            width: parent.width
            readonly property real labelSpace: root.label.length > 0 ? 18 : 0
            readonly property real lines: Math.max(Math.max(1, root.minLines),
                                                   Math.min(root.maxLines, Math.max(1, Math.ceil(edit.contentHeight / root.lineHeightPx))))
            height: 24 + box.labelSpace + box.lines * root.lineHeightPx
            radius: 8
            color: AppTheme.bgCard
            border.width: !root.enabled ? 0.5 : (root.shownError.length > 0 || edit.activeFocus) ? 1 : 0.6
            border.color: !root.enabled ? AppTheme.withOpacity(AppTheme.bdrLight, 0.4)
                        : root.shownError.length > 0 ? root.errorColor
                        : edit.activeFocus ? AppTheme.accent : AppTheme.bdrLight

            Text {
                objectName: "fieldLabel"
                x: 16
                y: root.floating ? 6 : 12 + box.labelSpace / 2
                text: root.label
                textFormat: Text.PlainText
                font: root.floating ? AppTheme.font(12, 400, 0.2) : AppTheme.font(14, 400, 0.2)
                color: root.floating ? AppTheme.accent : AppTheme.txtSecondary
                visible: root.label.length > 0 && (root.floating || edit.text.length === 0)
                Behavior on y { NumberAnimation { duration: 120 } }
            }

            Flickable {
                id: flick
                x: 16
                y: 12 + box.labelSpace
                width: box.width - 32 - (suffixSlot.children.length > 0 ? suffixSlot.width + 8 : 0)
                height: box.lines * root.lineHeightPx
                contentWidth: width
                contentHeight: edit.contentHeight
                clip: true
                interactive: edit.contentHeight > height
                boundsBehavior: Flickable.StopAtBounds

                TextEdit {
                    id: edit
                    objectName: "fieldEdit"
                    width: flick.width
                    // A one-line field centres its line in the line's box (which is taller than the
                    // font's line); a field of more lines starts at the top.
                    y: root.maxLines === 1 ? Math.max(0, Math.round((flick.height - edit.contentHeight) / 2)) : 0
                    enabled: root.enabled
                    readOnly: root.readOnly
                    focus: root.autofocus
                    wrapMode: root.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                    textFormat: TextEdit.PlainText
                    inputMethodHints: root.inputMethodHints
                    font: AppTheme.font(16, 400, 0.2)
                    color: root.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
                    selectionColor: AppTheme.withOpacity(AppTheme.accent, 0.3)
                    selectByMouse: true
                    cursorDelegate: Rectangle { width: 1.5; color: AppTheme.accent; visible: edit.activeFocus }
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < flick.contentY) flick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                            flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    }
                    onTextChanged: {
                        if (root.maxLength >= 0 && edit.length > root.maxLength) {
                            edit.remove(root.maxLength, edit.length)
                            return
                        }
                        if (edit.activeFocus) root.textEdited(edit.text)
                    }
                    Keys.onReturnPressed: event => {
                        if (root.maxLines > 1 && !(event.modifiers & Qt.ControlModifier)) {
                            event.accepted = false
                            return
                        }
                        root.fieldSubmitted(edit.text)
                    }
                    Keys.onEnterPressed: event => Keys.returnPressed(event)

                    Text {
                        objectName: "fieldHint"
                        visible: edit.text.length === 0 && (root.label.length === 0 || root.floating)
                        text: root.hint
                        textFormat: Text.PlainText
                        font: edit.font
                        color: AppTheme.txtTertiary
                        width: parent.width
                        elide: Text.ElideRight
                    }
                }
            }
            Item {
                id: suffixSlot
                width: suffixSlot.childrenRect.width
                height: suffixSlot.childrenRect.height
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: flick.verticalCenter
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.enabled && !edit.activeFocus
                cursorShape: Qt.IBeamCursor
                onPressed: mouse => { edit.forceActiveFocus(); mouse.accepted = false }
            }
        }

        Text {
            objectName: "fieldHelper"
            visible: text.length > 0
            width: parent.width
            x: 16
            text: root.shownError.length > 0 ? root.shownError : root.helperText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12, 300, 0.6)
            lineHeight: 1.4
            color: root.shownError.length > 0 ? root.errorColor : AppTheme.txtTertiary
        }
    }
}
