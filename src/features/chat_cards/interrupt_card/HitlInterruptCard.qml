pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The approval card of an interrupt with a payload kind: the header, the body the kind's
// renderer built (its cards, each shown by the kind's own component, a batch table or an
// apology line) and the answer row.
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
                        visible: shell.card.body === InterruptCardViewModel.Fallback
                        text: shell.card.fallbackText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                    }
                    // Each card through its kind's component (the registry row's URL), handed its
                    // state before it completes.
                    Repeater {
                        model: shell.card.cards
                        delegate: Loader {
                            id: cardLoader
                            required property QtObject modelData
                            objectName: "payloadCardLoader"
                            Layout.fillWidth: true
                            Layout.topMargin: 12
                            Component.onCompleted: cardLoader.setSource(shell.card.cardUrl,
                                                                        { cardState: cardLoader.modelData })
                        }
                    }
                    Repeater {
                        model: shell.card.body === InterruptCardViewModel.Table ? [shell.card.table] : []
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
                        visible: shell.card.answerStyle !== InterruptCardViewModel.NoAnswer
                        implicitHeight: 1
                        color: AppTheme.hitlSeparatorColor
                    }
                    Text {
                        objectName: "waitingLine"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: shell.card.waiting && shell.card.answerStyle !== InterruptCardViewModel.NoAnswer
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
                        visible: !shell.card.waiting && !shell.card.connectMode && shell.card.answerStyle !== InterruptCardViewModel.NoAnswer
                        spacing: 10
                        ApprovalPillButton {
                            objectName: "approveButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            visible: shell.card.offersApprove
                            primary: true
                            text: shell.card.answerStyle === InterruptCardViewModel.Broadcast ? "Send" : "Approve"
                            loading: shell.card.busy
                            enabled: shell.card.canApprove
                            onClicked: shell.card.approve()
                        }
                        ApprovalPillButton {
                            objectName: "declineButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: shell.card.answerStyle === InterruptCardViewModel.Broadcast ? "Hold" : "Decline"
                            enabled: shell.card.canDecline
                            onClicked: shell.card.decline()
                        }
                    }
                }
            }
        }
    }
}
