pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The transcript's interrupt row: the approval card of a payload kind, or the plain approval
// card when the interrupt carries none. The card's view model comes from the chat's cache,
// so a row re-created after scrolling shows the edits and choices of the one before it.
Item {
    id: root
    objectName: "chatInterruptCard"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending
    // Given by the row: where the card of this interrupt comes from.
    property InterruptCards cardState: null

    readonly property InterruptCardViewModel card: root.cardState ? root.cardState.cardFor(root.chat, root.messageId,
                                                                                         root.interruptId, root.metadataJson)
                                                                  : null

    implicitWidth: 200
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        Repeater {
            model: root.card && root.card.hasPayloadKind ? [root.card] : []
            delegate: HitlInterruptCard {
                required property InterruptCardViewModel modelData
                width: column.width
                card: modelData
            }
        }
        Repeater {
            model: root.card && !root.card.hasPayloadKind ? [root.card] : []
            delegate: PlainInterruptCard {
                required property InterruptCardViewModel modelData
                width: column.width
                card: modelData
                text: root.content
            }
        }
    }
}
