pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed subject: read it, or edit its name and aliases and pick its kind. The edits live
// in `cardState` (SubjectProposalCardState); the aliases strip shows what Approve sends.
Item {
    id: root
    property SubjectProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property SubjectProposalCardState modelData
                readonly property SubjectProposalCardState cardState: modelData
                width: body.width

                objectName: "subjectProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                notice: shell.cardState.notice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Who or what"
                    helpLine: "The entity I will watch."
                    ProposalLineField {
                        objectName: "subjectNameField"
                        Layout.fillWidth: true
                        text: shell.cardState.name
                        hint: "e.g. \"@acmecorp\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "category"
                    label: "Kind"
                    ElegantToneChip {
                        objectName: "categoryChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.categoryLabel
                        tone: ElegantTone.Neutral
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: shell.cardState.categoryLabels
                        current: shell.cardState.category
                        onChosen: index => shell.cardState.setCategory(index)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "aliases"
                    label: "Also known as"
                    helpLine: shell.cardState.editing ? "Comma-separated." : ""
                    ProposalChipFlow {
                        objectName: "aliasesStrip"
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        labels: shell.cardState.aliases
                    }
                    ProposalLineField {
                        objectName: "subjectAliasesField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.aliasesText
                        hint: "e.g. \"@acme, Acme Corp\""
                        onEdited: text => shell.cardState.setAliasesText(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.canonicalText.length > 0
                    fieldKey: "canonicalId"
                    label: "Reference"
                    Text {
                        Layout.fillWidth: true
                        text: shell.cardState.canonicalText
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: 13
                        color: AppTheme.txtTertiary
                        wrapMode: Text.WrapAnywhere
                    }
                }
            }
        }
    }
}
