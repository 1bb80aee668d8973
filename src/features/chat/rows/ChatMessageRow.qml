// qmllint disable unqualified
// Rows are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Chat

// One message of the transcript as the row its decision picks: the user's bubble, the
// assistant's reply (reasoning box, body or content card, "Stopped", copy and time), an
// interrupt card (with the reasoning box above it when the decision says so), a resolved
// bar, or nothing at all. The cards, the reasoning box and the reply's body are slots that
// their own components fill.
Item {
    id: root
    objectName: "chatMessageRow"
    property QtObject chat
    property int row: -1          // the message's row in chat.transcript
    property int index: row       // its place among the messages (first/last spacing)
    property int total: 0
    property string statusMessage
    property string messageId
    property string metadataJson
    property string interruptId
    property bool pending: false
    property string currentUserId
    readonly property ChatService service: root.chat as ChatService

    // Described again in C++ whenever the message or the controller's busy state changes, and
    // announced only when the description changed. Made for the row by the root's row parts,
    // it follows the row's values.
    readonly property ChatRowDescription description: ChatRowParts.rowDescription(root)
    readonly property var info: root.description.info
    // The message's text, read from the chat's transcript (description.content), is bound only
    // by the rows that show it: a streamed reply's body reads it in C++, so a token copies no
    // text into the script engine.
    readonly property int kind: root.info.kind ?? ChatRowKind.Nothing

    implicitHeight: root.kind === ChatRowKind.Nothing ? 0 : loader.height + Number(root.info.spacingTop) + Number(root.info.spacingBottom)
    height: implicitHeight
    visible: root.kind !== ChatRowKind.Nothing

    Loader {
        id: loader
        objectName: "rowContent"
        x: Number(root.info.spacingLeft)
        y: Number(root.info.spacingTop)
        width: root.width - Number(root.info.spacingLeft) - Number(root.info.spacingRight)
        height: item ? (item as Item).implicitHeight : 0
        active: root.kind !== ChatRowKind.Nothing
        sourceComponent: {
            switch (root.kind) {
            case ChatRowKind.User: return userRow
            case ChatRowKind.Assistant: return assistantRow
            default: return String(root.cardSource) !== "" ? cardRow : null
            }
        }
    }

    Component {
        id: userRow
        // The message's attached files sit above its text.
        Column {
            spacing: 8
            MessageAttachments {
                id: userAttachments
                width: parent.width
                chat: root.chat
                row: root.row
                messageId: root.messageId
                conversationId: root.service ? root.service.conversationId : ""
            }
            EditableUserMessageBubble {
                width: parent.width
                visible: root.description.content !== "" || !userAttachments.visible
                chat: root.chat
                messageId: root.messageId
                text: root.description.content
                timeLabel: String(root.info.timeLabel || "")
                canEdit: root.info.canEdit === true
            }
        }
    }

    Component {
        id: assistantRow
        Column {
            id: assistantColumn
            objectName: "assistantRow"
            spacing: 8
            ReasoningBox {
                width: parent.width
                visible: root.info.showsReasoning === true
                chat: root.chat
                messageId: root.messageId
                row: root.row
                hasContent: root.info.hasContent === true
                metadataJson: root.metadataJson
                interruptId: root.interruptId
                pending: root.pending
            }
            Loader {
                objectName: "replyContent"
                width: parent.width
                active: root.info.hasContent === true || root.info.hasCardData === true
                height: item ? (item as Item).implicitHeight : 0
                sourceComponent: root.info.hasCardData === true ? cardBody : markdownBody

            Component {
                id: markdownBody
                // Reads its text from the chat's transcript itself.
                AssistantMessageBody {
                    chat: root.chat
                    messageId: root.messageId
                    row: root.row
                    metadataJson: root.metadataJson
                    interruptId: root.interruptId
                    pending: root.pending
                }
            }

            Component {
                id: cardBody
                ContentMessageCard {
                    chat: root.chat
                    messageId: root.messageId
                    row: root.row
                    content: root.description.content
                    metadataJson: root.metadataJson
                    interruptId: root.interruptId
                    pending: root.pending
                }
            }

                // The first text of a streaming reply fades in.
                opacity: item ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            }
            // The artifacts the reply made, under its text.
            ArtifactCardStack {
                width: parent.width
                metadataJson: root.metadataJson
            }
            Text {
                objectName: "stoppedNote"
                visible: root.info.stopped === true
                text: qsTr("Stopped")
                textFormat: Text.PlainText
                font.italic: true
                font.pixelSize: 12
                color: AppTheme.txtTertiary
            }
            Row {
                objectName: "replyFooter"
                visible: root.info.showsFooter === true
                spacing: 8
                TextActionButton {
                    objectName: "copyMessageButton"
                    visible: root.info.showsCopy === true
                    iconName: "copy"
                    horizontalPadding: 6
                    verticalPadding: 4
                    onClicked: ChatRows.copyText(root.description.content)
                }
                Text {
                    objectName: "replyTime"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(root.info.timeText || "")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: AppTheme.txtTertiary
                }
            }
        }
    }

    // A card row: the component the installed cards give for the row's kind, with the reasoning
    // box above it when the decision says so; the row's description gives it from its root.
    readonly property url cardSource: root.description.cardSource
    Component {
        id: cardRow
        Column {
            spacing: 8
            ReasoningBox {
                width: parent.width
                visible: root.info.withReasoning === true
                chat: root.chat
                messageId: root.messageId
                row: root.row
                hasContent: root.info.hasContent === true
                metadataJson: root.metadataJson
                interruptId: String(root.info.interruptId)
                pending: false
            }
            Loader {
                id: card
                objectName: "cardContent"
                width: parent.width
                height: item ? (item as Item).implicitHeight : 0
                // The resolved bar names the interrupt the row was given; the open cards the one
                // the decision read.
                readonly property string interruptId: root.kind === ChatRowKind.ResolvedBar ? root.interruptId : String(root.info.interruptId)
                // The view model the installed cards made for the shown card, when its kind has one.
                property QtObject cardState: null
                // Made with the row's values from the start (a card reads its view model as it
                // is made), kept up to date by the bindings below. A card of a kind with a view
                // model gets a new one; the one before goes with the card it was made for.
                function show() {
                    const previous = card.cardState
                    card.cardState = root.description.makeCardState(card)
                    const values = {
                        chat: root.chat,
                        messageId: root.messageId,
                        row: root.row,
                        content: root.description.content,
                        metadataJson: root.metadataJson,
                        interruptId: card.interruptId,
                        pending: root.pending
                    }
                    if (card.cardState) values.cardState = card.cardState
                    card.setSource(root.cardSource, values)
                    if (previous) root.description.releaseCardState(previous)
                }
                Component.onCompleted: card.show()
                Connections {
                    target: root
                    function onCardSourceChanged() { card.show() }
                }
                Binding { target: card.item; when: card.item !== null; property: "chat"; value: root.chat }
                Binding { target: card.item; when: card.item !== null; property: "messageId"; value: root.messageId }
                Binding { target: card.item; when: card.item !== null; property: "row"; value: root.row }
                Binding { target: card.item; when: card.item !== null; property: "content"; value: root.description.content }
                Binding { target: card.item; when: card.item !== null; property: "metadataJson"; value: root.metadataJson }
                Binding { target: card.item; when: card.item !== null; property: "interruptId"; value: card.interruptId }
                Binding { target: card.item; when: card.item !== null; property: "pending"; value: root.pending }
            }
        }
    }
}
