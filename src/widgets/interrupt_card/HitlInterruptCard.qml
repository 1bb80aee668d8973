pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The approval card of an interrupt with a payload kind: the header, the body the kind's
// renderer built (proposal cards, a batch table or an apology line) and the answer row.
// Everything it shows and sends lives in `card` (InterruptCardViewModel).
Item {
    id: root
    property InterruptCardViewModel card: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.card ? [root.card] : []
            delegate: Item {
                id: shell
                required property InterruptCardViewModel modelData
                readonly property InterruptCardViewModel card: modelData
                width: body.width

                objectName: "hitlInterruptCard"
                implicitWidth: 480
                implicitHeight: shell.card.registered ? frame.implicitHeight : unhandled.implicitHeight

                Text {
                    id: unhandled
                    objectName: "unhandledKind"
                    width: root.width
                    visible: !shell.card.registered
                    text: shell.card.unhandledText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.italic: true
                    color: AppTheme.txtTertiary
                    wrapMode: Text.Wrap
                }
                ElegantHitlCard {
                    id: frame
                    width: root.width
                    visible: shell.card.registered
                    opacity: shell.card.waiting ? 0.45 : 1
                    Text {
                        objectName: "hitlHeader"
                        Layout.fillWidth: true
                        text: shell.card.header
                        textFormat: Text.PlainText
                        font: AppTheme.font(11, 600, 1.2)
                        color: AppTheme.hitlHeaderColor
                    }
                    Text {
                        objectName: "fallbackLine"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: shell.card.bodyKind === "fallback"
                        text: shell.card.fallbackText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: shell.card.cardComponent === "GoalProposalCard" ? shell.card.cards : []
                        delegate: GoalProposalCard {
                            required property QtObject modelData
                            Layout.fillWidth: true
                            Layout.topMargin: 12
                            cardState: modelData as GoalProposalCardState
                        }
                    }
                    Repeater {
                        model: shell.card.cardComponent === "InputStreamProposalCard" ? shell.card.cards : []
                        delegate: InputStreamProposalCard {
                            required property QtObject modelData
                            Layout.fillWidth: true
                            Layout.topMargin: 12
                            cardState: modelData as InputStreamProposalCardState
                        }
                    }
                    EditableProposalCards {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        cardComponent: shell.card.cardComponent
                        cards: shell.card.cards
                    }
                    StoryDeckCardBodies {
                        id: storyDeckBodies
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: storyDeckBodies.handles
                        card: shell.card
                    }
                    Repeater {
                        model: shell.card.bodyKind === "table" ? [shell.card.table] : []
                        delegate: BatchProposalTable {
                            required property BatchProposalTableState modelData
                            Layout.fillWidth: true
                            Layout.topMargin: 12
                            tableState: modelData
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 14
                        visible: shell.card.actionStyle !== "none"
                        implicitHeight: 1
                        color: AppTheme.hitlSeparatorColor
                    }
                    Text {
                        objectName: "waitingLine"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: shell.card.waiting && shell.card.actionStyle !== "none"
                        text: "Waiting for your response above first."
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.italic: true
                        color: AppTheme.txtTertiary
                    }
                    ConnectActionRow {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: !shell.card.waiting && shell.card.connectMode
                        card: shell.card
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: !shell.card.waiting && !shell.card.connectMode && shell.card.actionStyle !== "none"
                        spacing: 10
                        ApprovalPillButton {
                            objectName: "approveButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            visible: shell.card.offersApprove
                            primary: true
                            text: shell.card.actionStyle === "broadcast" ? "Send" : "Approve"
                            loading: shell.card.busy
                            enabled: shell.card.canApprove
                            onClicked: shell.card.approve()
                        }
                        ApprovalPillButton {
                            objectName: "declineButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: shell.card.actionStyle === "broadcast" ? "Hold" : "Decline"
                            enabled: shell.card.canDecline
                            onClicked: shell.card.decline()
                        }
                    }
                }
            }
        }
    }
}
