pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One drafted rule: read it, or edit its name, trigger and action and choose how urgent it is,
// how it acts and whether it asks first. The edits live in `cardState`
// (MandateProposalCardState), whose read texts are what Approve sends.
Item {
    id: root
    property MandateProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property MandateProposalCardState modelData
                readonly property MandateProposalCardState cardState: modelData
                width: body.width

                objectName: "mandateProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                notice: shell.cardState.notice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalNoticeLine {
                    objectName: "extendBadge"
                    Layout.fillWidth: true
                    visible: shell.cardState.extendNotice.length > 0
                    icon: "plus"
                    text: shell.cardState.extendNotice
                    chips: shell.cardState.extendPlaces
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Rule name"
                    helpLine: "A short, memorable label."
                    ProposalLineField {
                        objectName: "mandateNameField"
                        Layout.fillWidth: true
                        text: shell.cardState.name
                        hint: "e.g. \"Alert me on competitor launches\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "condition"
                    label: "What I will watch for"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.conditionText
                    }
                    ProposalTextField {
                        objectName: "mandateConditionField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.condition
                        hint: "Describe the trigger"
                        onTextEdited: text => shell.cardState.setCondition(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "action"
                    label: "What I will do"
                    Text {
                        objectName: "mandateActionValue"
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        text: shell.cardState.actionText.length > 0 ? shell.cardState.actionText : "(observe only)"
                        textFormat: Text.PlainText
                        font.pixelSize: AppTheme.bodyMedium.pixelSize
                        font.italic: shell.cardState.actionText.length === 0
                        color: shell.cardState.actionText.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
                        wrapMode: Text.Wrap
                    }
                    ProposalTextField {
                        objectName: "mandateActionField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.action
                        hint: "Describe the action — leave blank to observe only"
                        onTextEdited: text => shell.cardState.setAction(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "boundTo"
                    label: "Where"
                    ProposalChipFlow {
                        Layout.fillWidth: true
                        labels: shell.cardState.places
                        emptyText: "Anywhere"
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "priority"
                    label: "How urgent"
                    ElegantToneChip {
                        objectName: "priorityChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.priorityLabel
                        tone: shell.cardState.priorityTone
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: shell.cardState.priorityLabels
                        current: shell.cardState.priority
                        onChosen: index => shell.cardState.setPriority(index)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "actionType"
                    label: "How I should act"
                    ElegantToneChip {
                        objectName: "actionTypeChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.actionLabel
                        tone: ElegantTone.Neutral
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: shell.cardState.actionTypeLabels
                        current: shell.cardState.actionType
                        onChosen: index => shell.cardState.setActionType(index)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "requiresApproval"
                    label: "Ask before acting?"
                    ElegantToneChip {
                        objectName: "approvalChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.requiresApproval ? "Ask first" : "Auto"
                        tone: shell.cardState.requiresApproval ? ElegantTone.Warning : ElegantTone.Success
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: ["Auto", "Ask first"]
                        current: shell.cardState.requiresApproval ? 1 : 0
                        onChosen: index => shell.cardState.setRequiresApproval(index === 1)
                    }
                }
            }
        }
    }
}
