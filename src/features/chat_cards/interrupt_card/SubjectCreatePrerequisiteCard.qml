pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A subject to create before the assistant can go on: its name and kind (both editable), why,
// and what the assistant picked up. `cardState` is a SubjectCreatePrerequisiteCardState.
Item {
    id: root
    property SubjectCreatePrerequisiteCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: ElegantCard {
                id: card
                required property SubjectCreatePrerequisiteCardState modelData
                readonly property SubjectCreatePrerequisiteCardState cardState: modelData
                objectName: "subjectCreatePrerequisiteCard"
                width: body.width
                padding: 20
                radius: 6
                accent: AppTheme.toneColor(ElegantTone.Info)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ElegantToneChip {
                        objectName: "prerequisiteChip"
                        label: card.cardState.categoryLabel
                        tone: ElegantTone.Info
                        solid: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "I'd like to add this to your Subjects"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                    }
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    text: "Name"
                }
                ProposalLineField {
                    objectName: "subjectNameField"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    text: card.cardState.name
                    hint: "Subject name"
                    onEdited: text => card.cardState.setName(text)
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    text: "Kind"
                }
                ElegantSelect {
                    objectName: "subjectCategorySelect"
                    Layout.topMargin: 6
                    Layout.preferredWidth: 240
                    options: card.cardState.categoryOptions
                    value: card.cardState.category
                    onActivated: value => card.cardState.setCategory(String(value))
                }
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.reason.length > 0
                    text: "Why"
                }
                Text {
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
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: card.cardState.hintRows.length > 0
                    text: "What I picked up"
                }
                Repeater {
                    model: card.cardState.hintRows
                    delegate: RowLayout {
                        id: hint
                        required property var modelData
                        required property int index
                        objectName: "hintRow_" + hint.index
                        Layout.fillWidth: true
                        Layout.topMargin: hint.index === 0 ? 6 : 4
                        spacing: 8
                        Text {
                            Layout.preferredWidth: 120
                            text: String(hint.modelData.label)
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 500)
                            color: AppTheme.txtTertiary
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: String(hint.modelData.value)
                            textFormat: Text.PlainText
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
