pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One drafted dashboard tile: read it, or edit what it pays attention to and how it advises,
// and pick its size. The edits live in `cardState` (WidgetProposalCardState).
Item {
    id: root
    property WidgetProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property WidgetProposalCardState modelData
                readonly property WidgetProposalCardState cardState: modelData
                width: body.width

                objectName: "widgetProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                notice: shell.cardState.notice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "subjectId"
                    label: "What I'll watch"
                    ElegantToneChip {
                        objectName: "widgetSubjectChip"
                        visible: shell.cardState.subjectLabel.length > 0
                        label: shell.cardState.subjectLabel
                        tone: ElegantTone.Neutral
                    }
                    Text {
                        objectName: "widgetSubjectPlaceholder"
                        Layout.fillWidth: true
                        visible: shell.cardState.subjectLabel.length === 0
                        text: shell.cardState.subjectPlaceholder
                        textFormat: Text.PlainText
                        font.pixelSize: AppTheme.bodyMedium.pixelSize
                        font.italic: true
                        color: AppTheme.txtTertiary
                        wrapMode: Text.Wrap
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "synthesisFocus"
                    label: "What to pay attention to"
                    helpLine: shell.cardState.editing ? "Keep it concise — the EA reads this as your editorial brief." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.focusText
                    }
                    ProposalTextField {
                        objectName: "widgetFocusField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.synthesisFocus
                        hint: "e.g. \"Pay attention to pricing announcements and PR moves.\""
                        onTextEdited: text => shell.cardState.setSynthesisFocus(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "actionPolicy"
                    label: "How I should advise"
                    helpLine: shell.cardState.editing ? "What kinds of recommendations to surface — and which to suppress." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.policyText
                    }
                    ProposalTextField {
                        objectName: "widgetPolicyField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.actionPolicy
                        hint: "e.g. \"Recommend pricing-response moves; never suggest marketing pivots.\""
                        onTextEdited: text => shell.cardState.setActionPolicy(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "shapeId"
                    label: "Tile shape"
                    ElegantToneChip {
                        label: shell.cardState.shapeLabel
                        tone: ElegantTone.Neutral
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "size"
                    label: "Tile size"
                    ElegantToneChip {
                        objectName: "widgetSizeChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.sizeLabel
                        tone: ElegantTone.Neutral
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: shell.cardState.sizeLabels
                        current: shell.cardState.size
                        onChosen: index => shell.cardState.setSize(index)
                    }
                }
            }
        }
    }
}
