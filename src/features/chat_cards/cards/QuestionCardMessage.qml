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

    // Made by the installed cards for this row; it reads the row's values given here.
    required property QuestionCardMessageState cardState
    Binding { target: root.cardState; property: "chat"; value: root.chat }
    Binding { target: root.cardState; property: "messageId"; value: root.messageId }
    Binding { target: root.cardState; property: "interruptId"; value: root.interruptId }
    Binding { target: root.cardState; property: "metadataJson"; value: root.metadataJson }

    implicitWidth: 200
    implicitHeight: root.cardState.valid ? question.implicitHeight + 12 : fallback.implicitHeight

    Text {
        id: fallback
        objectName: "questionCardFallback"
        visible: !root.cardState.valid
        width: root.width
        text: root.cardState.fallbackText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtTertiary
    }

    QuestionCard {
        id: question
        objectName: "questionCard"
        visible: root.cardState.valid
        width: root.width
        opacity: root.cardState.chatBusy ? 0.45 : 1
        kind: root.cardState.kind
        question: root.cardState.question
        options: root.cardState.options
        minSelections: root.cardState.minSelections
        maxSelections: root.cardState.maxSelections
        allowFreeText: root.cardState.allowFreeText
        allowEmpty: root.cardState.allowEmpty
        submitting: root.cardState.submitting
        onAnswered: response => {
            if (!root.cardState.chatBusy) root.cardState.submit(response)
        }
    }
}
