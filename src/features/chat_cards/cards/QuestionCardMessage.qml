pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The transcript card of a clarifying question: the kit's question card over the question of
// the interrupt, or one italic line when the payload cannot be used. Dimmed, and deaf to
// answers, while the chat runs another turn.
Item {
    id: root
    objectName: "questionCardMessage"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    QuestionCardMessageState {
        id: card
        chat: root.chat
        messageId: root.messageId
        interruptId: root.interruptId
        metadataJson: root.metadataJson
    }

    implicitWidth: 200
    implicitHeight: card.valid ? question.implicitHeight + 12 : fallback.implicitHeight

    Text {
        id: fallback
        objectName: "questionCardFallback"
        visible: !card.valid
        width: root.width
        text: card.fallbackText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtTertiary
    }

    QuestionCard {
        id: question
        objectName: "questionCard"
        visible: card.valid
        width: root.width
        opacity: card.chatBusy ? 0.45 : 1
        kind: card.kind
        question: card.question
        options: card.options
        minSelections: card.minSelections
        maxSelections: card.maxSelections
        allowFreeText: card.allowFreeText
        allowEmpty: card.allowEmpty
        submitting: card.submitting
        onAnswered: response => {
            if (!card.chatBusy) card.submit(response)
        }
    }
}
