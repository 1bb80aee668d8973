pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// One markdown run of a card or of the assistant's body, drawn by the transcript's own text
// item: one selectable document in the theme's colours, code blocks with their copy action and
// links routed like every link in rendered text.
Item {
    id: root
    property string markdown
    // Shown instead of `markdown` when set (a streaming reply, read in C++).
    property MarkdownTextSource source: null
    property color textColor: AppTheme.txtPrimary
    property real topPadding: 0
    property real bottomPadding: 0
    readonly property alias selectedText: body.selectedText
    objectName: "contentMarkdownText"
    implicitWidth: 200
    implicitHeight: body.implicitHeight + root.topPadding + root.bottomPadding

    MarkdownMessageText {
        id: body
        y: root.topPadding
        width: root.width
        markdown: root.markdown
        source: root.source
        textColor: root.textColor
    }
}
