pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One drafted input stream: read it, or edit its name, source and (for polled streams) how
// often it is checked. The edits live in `cardState` (InputStreamProposalCardState).
Item {
    id: root
    property InputStreamProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property InputStreamProposalCardState modelData
                readonly property InputStreamProposalCardState cardState: modelData
                width: body.width

                objectName: "inputStreamProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                notice: shell.cardState.notice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Stream name"
                    helpLine: "A short, memorable label."
                    ProposalLineField {
                        objectName: "streamNameField"
                        Layout.fillWidth: true
                        text: shell.cardState.name
                        hint: "e.g. \"@acme on Twitter\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "source"
                    label: "What I will watch"
                    helpLine: shell.cardState.editing ? shell.cardState.sourceNoun : ""
                    Flow {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        spacing: 8
                        ElegantToneChip {
                            label: shell.cardState.providerLabel
                            tone: ElegantTone.Neutral
                        }
                        Text {
                            objectName: "streamSourceText"
                            text: shell.cardState.source.trim().length > 0 ? shell.cardState.source.trim() : "—"
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 500)
                            color: shell.cardState.source.trim().length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
                        }
                    }
                    ProposalLineField {
                        objectName: "streamSourceField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.source
                        hint: "e.g. @acme (Twitter handle)"
                        onEdited: text => shell.cardState.setSource(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "kind"
                    label: "How I will get it"
                    errorText: shell.cardState.editing ? "" : shell.cardState.cadenceError
                    ElegantToneChip {
                        objectName: "streamKindChip"
                        label: shell.cardState.kindText
                        tone: ElegantTone.Neutral
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.polled && shell.cardState.editing
                    fieldKey: "cadenceMinutes"
                    label: "How often"
                    helpLine: "Minutes between checks (5–1440)."
                    errorText: shell.cardState.cadenceError
                    ProposalLineField {
                        objectName: "streamCadenceField"
                        Layout.fillWidth: true
                        text: shell.cardState.cadenceText
                        hint: "60"
                        inputMethodHints: Qt.ImhDigitsOnly
                        onEdited: text => shell.cardState.setCadenceText(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.webhook
                    fieldKey: "aggregation"
                    label: "How I will handle bursts"
                    Text {
                        Layout.fillWidth: true
                        text: shell.cardState.aggregationText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.italic: true
                        color: AppTheme.txtTertiary
                        wrapMode: Text.Wrap
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.showsSubject
                    fieldKey: "subjectId"
                    label: "What it tracks"
                    Text {
                        Layout.fillWidth: true
                        text: "Not yet tied to a subject"
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.italic: true
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
}
