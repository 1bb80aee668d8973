pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One proposed playbook rule: read it, or edit the rule and pick its scope; a merge shows what
// it becomes, a contradiction asks which rule stands. The edits live in `cardState`
// (PlaybookProposalCardState).
Item {
    id: root
    property PlaybookProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    component DiffPanel: Rectangle {
        id: panel
        property string value
        property int tone: ElegantTone.Neutral
        implicitHeight: panelText.implicitHeight + 20
        radius: 6
        color: AppTheme.withOpacity(AppTheme.toneColor(panel.tone), 0.06)
        Text {
            id: panelText
            x: 10
            y: 10
            width: panel.width - 20
            text: panel.value.length > 0 ? panel.value : "—"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property PlaybookProposalCardState modelData
                readonly property PlaybookProposalCardState cardState: modelData
                width: body.width

                objectName: "playbookProposalCard"
                heading: shell.cardState.heading
                notice: shell.cardState.mergeNotice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalNoticeLine {
                    objectName: "conflictBadge"
                    Layout.fillWidth: true
                    visible: shell.cardState.conflictNotice.length > 0
                    icon: "warning"
                    tone: ElegantTone.Warning
                    text: shell.cardState.conflictNotice
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "content"
                    label: "The rule"
                    helpLine: shell.cardState.editing ? "Keep it short and durable." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.contentText
                    }
                    ProposalTextField {
                        objectName: "playbookContentField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        lines: 4
                        text: shell.cardState.content
                        hint: "e.g. \"Never schedule meetings before 10 AM\""
                        onTextEdited: text => shell.cardState.setContent(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "scope"
                    label: "Scope"
                    ElegantToneChip {
                        objectName: "scopeChip"
                        visible: !shell.cardState.editing
                        label: shell.cardState.scopeChipText
                        tone: ElegantTone.Info
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: shell.cardState.scopeLabels
                        current: shell.cardState.scope
                        onChosen: index => shell.cardState.setScope(index)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "subjectId"
                    label: "Anchored to"
                    ElegantToneChip {
                        visible: shell.cardState.anchored
                        label: shell.cardState.anchorText
                        tone: ElegantTone.Neutral
                    }
                    Text {
                        visible: !shell.cardState.anchored
                        text: shell.cardState.anchorText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtTertiary
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.showsValidity
                    fieldKey: "validity"
                    label: "Valid until"
                    Text {
                        objectName: "validityText"
                        Layout.fillWidth: true
                        text: shell.cardState.validityText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: shell.cardState.hasValidityDates ? AppTheme.txtPrimary : AppTheme.txtTertiary
                        wrapMode: Text.Wrap
                    }
                }
                ColumnLayout {
                    objectName: "mergeDiffBlock"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    visible: shell.cardState.mergeBefore.length > 0
                    spacing: 6
                    ElegantSectionLabel {
                        Layout.fillWidth: true
                        text: "What was there before"
                    }
                    DiffPanel {
                        Layout.fillWidth: true
                        value: shell.cardState.mergeBefore
                    }
                    ElegantSectionLabel {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        text: "What it becomes after the merge"
                    }
                    DiffPanel {
                        objectName: "mergeAfterPanel"
                        Layout.fillWidth: true
                        value: shell.cardState.contentText
                        tone: ElegantTone.Info
                    }
                }
                ColumnLayout {
                    objectName: "conflictResolutionBlock"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    visible: shell.cardState.showsResolution
                    spacing: 6
                    ElegantSectionLabel {
                        Layout.fillWidth: true
                        text: "The rules you already have"
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: conflictsColumn
                        Layout.fillWidth: true
                        visible: conflictsRepeater.count > 0
                        spacing: 6
                        Repeater {
                            id: conflictsRepeater
                            model: shell.cardState.conflicts
                            delegate: Rectangle {
                                id: conflictPanel
                                required property var modelData
                                width: conflictsColumn.width
                                implicitHeight: conflictColumn.implicitHeight + 20
                                radius: 6
                                color: AppTheme.withOpacity(AppTheme.toneColor(ElegantTone.Warning), 0.06)
                                Column {
                                    id: conflictColumn
                                    x: 10
                                    y: 10
                                    width: conflictPanel.width - 20
                                    spacing: 4
                                    Text {
                                        width: parent.width
                                        text: conflictPanel.modelData.content.length > 0 ? conflictPanel.modelData.content : "—"
                                        textFormat: Text.PlainText
                                        font: AppTheme.bodyMedium
                                        color: AppTheme.txtPrimary
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        width: parent.width
                                        visible: conflictPanel.modelData.reason.length > 0
                                        text: conflictPanel.modelData.reason
                                        textFormat: Text.PlainText
                                        font.pixelSize: 13
                                        font.italic: true
                                        color: AppTheme.txtSecondary
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                    ElegantSectionLabel {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        text: "How should I resolve this?"
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: resolutionLabelsColumn
                        Layout.fillWidth: true
                        visible: resolutionLabelsRepeater.count > 0
                        spacing: 6
                        Repeater {
                            id: resolutionLabelsRepeater
                            model: shell.cardState.resolutionLabels
                            delegate: Rectangle {
                                id: radioRow
                                required property int index
                                required property string modelData
                                readonly property bool chosen: radioRow.index === shell.cardState.resolution
                                objectName: "resolutionRow_" + radioRow.index
                                width: resolutionLabelsColumn.width
                                implicitHeight: 36
                                radius: 6
                                color: radioTap.pressed ? AppTheme.withOpacity(AppTheme.bdrNeutral, 0.3) : AppTheme.transparent
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    spacing: 8
                                    Icon {
                                        name: radioRow.chosen ? "circleCheck" : "circle"
                                        size: 16
                                        color: radioRow.chosen ? AppTheme.toneColor(ElegantTone.Info) : AppTheme.txtTertiary
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: radioRow.modelData
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(14, radioRow.chosen ? 600 : 400)
                                        color: AppTheme.txtPrimary
                                        elide: Text.ElideRight
                                    }
                                }
                                TapHandler {
                                    id: radioTap
                                    onTapped: shell.cardState.setResolution(radioRow.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
