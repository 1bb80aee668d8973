pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Stand-in of the content card: the text on a card. Its owner replaces this file.
Item {
    id: root
    objectName: "contentMessageCard"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    implicitWidth: 200
    implicitHeight: frame.height
    Rectangle {
        id: frame
        width: root.width
        height: text.implicitHeight + 32
        radius: 14
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        MarkdownMessageText {
            id: text
            x: 16
            y: 16
            width: frame.width - 32
            markdown: root.content
        }
    }
}
