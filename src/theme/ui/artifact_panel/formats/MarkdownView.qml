import QtQuick
import Morvane

// The buffer's live text rendered through the app's markdown renderer on a document sheet.
DocumentSheet {
    id: root
    property MarkdownBuffer buffer: null
    pageHeight: preview.implicitHeight

    MarkdownMessageText {
        id: preview
        objectName: "markdownPreview"
        width: root.pageWidth
        variant: MarkdownTextItem.Digest
        markdown: root.buffer && root.buffer.textController ? root.buffer.textController.text : ""
    }
}
