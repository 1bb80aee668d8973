pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The approval card of an interrupt without a payload kind: the assistant's question and
// Approve / Decline, answered through `card` (InterruptCardViewModel).
Item {
    id: root
    property InterruptCardViewModel card: null
    property string text
    readonly property string trimmedText: root.text.trim()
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

                objectName: "plainInterruptCard"
                implicitWidth: 480
                implicitHeight: frame.implicitHeight

                ElegantHitlCard {
                    id: frame
                    width: root.width
                    Text {
                        objectName: "hitlHeader"
                        Layout.fillWidth: true
                        text: "APPROVAL NEEDED"
                        textFormat: Text.PlainText
                        font: AppTheme.font(11, 600, 1.2)
                        color: AppTheme.hitlHeaderColor
                    }
                    Text {
                        objectName: "interruptText"
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        visible: root.trimmedText.length > 0
                        text: root.trimmedText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 14
                        implicitHeight: 1
                        color: AppTheme.hitlSeparatorColor
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        spacing: 10
                        ApprovalPillButton {
                            objectName: "approveButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            primary: true
                            text: "Approve"
                            loading: shell.card.busy
                            enabled: !shell.card.busy
                            onClicked: shell.card.approve()
                        }
                        ApprovalPillButton {
                            objectName: "declineButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: "Decline"
                            enabled: !shell.card.busy
                            onClicked: shell.card.decline()
                        }
                    }
                }
            }
        }
    }
}
