pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed change to an existing deck: what changes, and the slide position the person
// may correct. Everything lives in `cardState` (PresentationEditProposalCardState).
Item {
    id: root
    property PresentationEditProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property PresentationEditProposalCardState modelData
                readonly property PresentationEditProposalCardState cardState: modelData
                width: body.width

                objectName: "presentationEditProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.heroTitle
                showsEditToggle: false

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "change"
                    label: "What's changing"
                    Text {
                        objectName: "deckChangeDescription"
                        Layout.fillWidth: true
                        text: shell.cardState.changeDescription
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                        lineHeight: 1.4
                        wrapMode: Text.Wrap
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: shell.cardState.positionKey
                    label: shell.cardState.positionLabel
                    helpLine: shell.cardState.positionHelpLine
                    errorText: shell.cardState.positionError
                    ProposalLineField {
                        objectName: "deckPositionField"
                        Layout.preferredWidth: 140
                        text: shell.cardState.positionText
                        hint: shell.cardState.positionHint
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                        onEdited: text => shell.cardState.setPositionText(text)
                    }
                }
            }
        }
    }
}
