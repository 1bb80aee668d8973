pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// An account the assistant needs connected before a plan can run: which one, why, and a row
// that connects it on the spot. `cardState` is a ConnectionPrerequisiteCardState.
Item {
    id: root
    property ConnectionPrerequisiteCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: ElegantCard {
                id: card
                required property ConnectionPrerequisiteCardState modelData
                readonly property ConnectionPrerequisiteCardState cardState: modelData
                objectName: "connectionPrerequisiteCard"
                width: body.width
                padding: 20
                radius: 6
                accent: AppTheme.toneColor(ElegantTone.Info)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ElegantToneChip {
                        objectName: "prerequisiteChip"
                        label: card.cardState.providerLabel
                        tone: ElegantTone.Info
                        solid: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "I'd need to connect this first"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                    }
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    text: "What I need"
                }
                PrerequisiteConnectRow {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    text: card.cardState.rowText
                    note: card.cardState.note
                    connecting: card.cardState.connecting
                    connected: card.cardState.connected
                    onTapped: card.cardState.openConnectFlow()
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.reason.length > 0
                    text: "Why"
                }
                Text {
                    objectName: "prerequisiteReason"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    visible: card.cardState.reason.length > 0
                    text: card.cardState.reason
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                    lineHeight: 1.4
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
