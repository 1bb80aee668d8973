// qmllint disable unqualified
// Unbound: the Loader instantiates the content components in its own context (Qt 6.4 refuses
// that for bound components).
import QtQuick
import Morvane
import Morvane.Chat

// A round's reasoning: its first line, and the whole text when opened (plain while the turn
// streams, rendered markdown once it has settled).
Item {
    id: root
    property string text
    property string headline
    property bool live: false
    property bool expanded: false
    readonly property color muted: AppTheme.warmTextMutedClr

    objectName: "reasoningRowContent"
    implicitHeight: header.height + body.height

    Row {
        id: header
        width: root.width
        height: 17
        spacing: 4
        Text {
            width: Math.min(implicitWidth, root.width - 16)
            text: root.headline
            textFormat: Text.PlainText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.muted
        }
        Text {
            text: root.expanded ? "\ue070" : "\ue06d"
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 12
            color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.6)
        }
    }

    Item {
        id: body
        y: header.height
        width: root.width
        height: root.expanded ? bodyLoader.implicitHeight + 4 : 0
        opacity: root.expanded ? 1 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Loader {
            id: bodyLoader
            y: 4
            width: body.width
            active: root.expanded || body.height > 0
            sourceComponent: root.live ? plainBody : renderedBody
        }
    }

    Component {
        id: plainBody
        Text {
            objectName: "reasoningPlainBody"
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: 12.5 * 0.75 // 12.5 px
            lineHeight: 1.45
            color: root.muted
        }
    }
    Component {
        id: renderedBody
        MarkdownMessageText {
            objectName: "reasoningRenderedBody"
            variant: MarkdownTextItem.Reasoning
            markdown: root.text
            textColor: root.muted
        }
    }

    MouseArea {
        anchors.fill: header
        cursorShape: Qt.PointingHandCursor
        onClicked: root.expanded = !root.expanded
    }
}
