import QtQuick
import Morvane

// The buffer's live text rendered through the app's markdown renderer on a document sheet.
DocumentSheet {
    id: root
    property MarkdownBuffer buffer: null

    MarkdownMessageText {
        objectName: "markdownPreview"
        width: root.pageWidth
        variant: "digest"
        markdown: root.buffer && root.buffer.textController ? root.buffer.textController.text : ""
    }
}
