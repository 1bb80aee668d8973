pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The body of an assistant reply: its markdown text. Its owner splits it into markdown runs,
// special sections and link cards.
Item {
    id: root
    objectName: "assistantMessageBody"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    implicitWidth: 200
    implicitHeight: text.implicitHeight
    MarkdownMessageText {
        id: text
        width: root.width
        markdown: root.content
    }
}
