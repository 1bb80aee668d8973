pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed check-in, new or an adjustment of one that runs: read it, or rename it and
// rewrite what it does. The schedule shows as proposed. The edits live in `cardState`
// (RoutineProposalCardState).
Item {
    id: root
    property RoutineProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property RoutineProposalCardState modelData
                readonly property RoutineProposalCardState cardState: modelData
                readonly property bool adjusting: shell.cardState.adjusting
                width: body.width

                objectName: "routineProposalCard"
                heading: shell.cardState.heading
                headerChip: shell.adjusting ? "Adjustment" : ""
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                reasoning: shell.cardState.editing ? shell.cardState.reasoning : ""
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Name"
                    helpLine: "What I call this check-in."
                    ProposalLineField {
                        objectName: "routineNameField"
                        Layout.fillWidth: true
                        text: shell.cardState.name
                        hint: "e.g. \"Morning news round-up\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: !shell.adjusting
                    fieldKey: "action"
                    label: "What I will do"
                    helpLine: shell.cardState.editing ? "The work I do each time this runs." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.actionText
                    }
                    ProposalTextField {
                        objectName: "routineActionField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        lines: 4
                        text: shell.cardState.action
                        hint: "e.g. \"Pull the overnight mentions and send me a short summary\""
                        onTextEdited: text => shell.cardState.setAction(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.adjusting && shell.cardState.adjustmentNote.length > 0
                    fieldKey: "adjustmentNote"
                    label: "What's changing"
                    ProposalSupportingText {
                        Layout.fillWidth: true
                        value: shell.cardState.adjustmentNote
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.cadenceLabel.length > 0
                    fieldKey: "cadenceLabel"
                    label: shell.adjusting ? "New schedule" : "When"
                    ProposalReadOnlyValue {
                        objectName: "routineCadenceValue"
                        Layout.fillWidth: true
                        value: shell.cardState.cadenceLabel
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.adjusting && shell.cardState.adjustmentNote.length === 0
                             && shell.cardState.cadenceLabel.length === 0
                    fieldKey: "adjustmentNote"
                    label: "What's changing"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        value: "I'm adjusting this check-in's schedule."
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: !shell.adjusting && shell.cardState.intent.length > 0
                    fieldKey: "intent"
                    label: "Why"
                    ProposalSupportingText {
                        Layout.fillWidth: true
                        value: shell.cardState.intent
                    }
                }
                ProposalClarifyList {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    questions: shell.cardState.ambiguities
                }
            }
        }
    }
}
