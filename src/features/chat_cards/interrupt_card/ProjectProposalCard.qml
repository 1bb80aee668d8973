pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed project: read its brief, target date and what it starts with, or rename it. The
// edit lives in `cardState` (ProjectProposalCardState).
Item {
    id: root
    property ProjectProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property ProjectProposalCardState modelData
                readonly property ProjectProposalCardState cardState: modelData
                width: body.width

                objectName: "projectProposalCard"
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
                    helpLine: "What to call this project."
                    ProposalLineField {
                        objectName: "projectNameField"
                        Layout.fillWidth: true
                        topPadding: 8
                        bottomPadding: 8
                        text: shell.cardState.name
                        hint: "e.g. \"Q3 website refresh\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.brief.length > 0
                    fieldKey: "brief"
                    label: "What it is"
                    ProposalSupportingText {
                        Layout.fillWidth: true
                        value: shell.cardState.brief
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.targetDateText.length > 0
                    fieldKey: "targetDate"
                    label: "Target date"
                    ProposalReadOnlyValue {
                        objectName: "projectTargetDate"
                        Layout.fillWidth: true
                        value: shell.cardState.targetDateText
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.members.length > 0
                    fieldKey: "members"
                    label: "Starting with"
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: shell.cardState.members
                            delegate: Rectangle {
                                id: memberChip
                                required property var modelData
                                implicitWidth: memberRow.implicitWidth + 12
                                implicitHeight: memberRow.implicitHeight + 8
                                radius: 4
                                color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.08)
                                Row {
                                    id: memberRow
                                    x: 6
                                    y: 4
                                    spacing: 4
                                    Icon {
                                        name: memberChip.modelData.icon
                                        size: 14
                                        color: AppTheme.txtSecondary
                                    }
                                    Text {
                                        text: memberChip.modelData.name
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12)
                                        color: AppTheme.txtPrimary
                                    }
                                    Text {
                                        objectName: "memberKindLabel"
                                        text: memberChip.modelData.kindLabel
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12)
                                        color: AppTheme.txtTertiary
                                    }
                                }
                            }
                        }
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
