pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed follow-up plan: read its steps and stop rule, or rename it. The edit lives in
// `cardState` (SequenceProposalCardState).
Item {
    id: root
    property SequenceProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property SequenceProposalCardState modelData
                readonly property SequenceProposalCardState cardState: modelData
                width: body.width

                objectName: "sequenceProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                reasoning: shell.cardState.editing ? shell.cardState.reasoning : ""
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Name"
                    helpLine: "What I call this follow-up plan."
                    ProposalLineField {
                        objectName: "sequenceNameField"
                        Layout.fillWidth: true
                        topPadding: 8
                        bottomPadding: 8
                        text: shell.cardState.name
                        hint: "e.g. \"Post-meeting follow-up\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.description.length > 0
                    fieldKey: "description"
                    label: "What it does"
                    ProposalSupportingText {
                        Layout.fillWidth: true
                        value: shell.cardState.description
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.steps.length > 0
                    fieldKey: "steps"
                    label: "Steps"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: stepsColumn
                            Layout.fillWidth: true
                            visible: stepsRepeater.count > 0
                            spacing: 6
                            Repeater {
                                id: stepsRepeater
                                model: shell.cardState.steps
                                delegate: RowLayout {
                                    id: stepRow
                                    required property int index
                                    required property var modelData
                                    objectName: "stepRow_" + stepRow.index
                                    width: stepsColumn.width
                                    spacing: 8
                                    Text {
                                        objectName: "stepLabel"
                                        Layout.preferredWidth: 52
                                        Layout.alignment: Qt.AlignTop
                                        text: stepRow.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(11, 600)
                                        color: AppTheme.txtSecondary
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignTop
                                        text: stepRow.modelData.brief
                                        textFormat: Text.PlainText
                                        font: AppTheme.bodyMedium
                                        color: AppTheme.txtPrimary
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "stopOnReply"
                    label: "After a reply"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        value: shell.cardState.stopOnReplyText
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
