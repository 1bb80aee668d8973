pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The buffer's text as plain monospaced text on a document sheet. The field starts from the
// buffer's text and hands every change back to it (the buffer tells clean from dirty).
DocumentSheet {
    id: root
    property MarkdownBuffer buffer: null
    pageHeight: field.implicitHeight

    TextArea {
        id: field
        objectName: "markdownEditor"
        width: root.pageWidth
        background: null
        padding: 0
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        placeholderText: qsTr("Start typing Markdown…")
        placeholderTextColor: AppTheme.txtTertiary
        color: AppTheme.txtPrimary
        selectByMouse: true
        cursorDelegate: Rectangle { width: 2; color: AppTheme.txtPrimary; visible: field.cursorVisible }
        // Menlo on the Mac, else the system's monospaced face (Consolas, DejaVu Sans Mono, ...).
        font.family: Qt.platform.os === "osx" ? "Menlo" : "monospace"
        font.pixelSize: 16
        Component.onCompleted: {
            if (root.buffer && root.buffer.textController) field.text = root.buffer.textController.text
            field.ready = true
        }
        property bool ready: false
        onTextChanged: if (field.ready && root.buffer && root.buffer.textController) root.buffer.textController.setText(field.text)
    }
}
