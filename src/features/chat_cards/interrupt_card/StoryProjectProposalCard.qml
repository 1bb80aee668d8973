pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A proposed creative project: its type, title, premise, characters, setting, look, chapters,
// cadence and target date, each editable. Everything lives in `cardState`
// (StoryProjectProposalCardState), which outlives this item.
Item {
    id: root
    property StoryProjectProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property StoryProjectProposalCardState modelData
                readonly property StoryProjectProposalCardState cardState: modelData
                width: body.width

                objectName: "storyProjectProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.heroTitle
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "workKind"
                    label: "Type"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.workKindLabel
                    }
                    ElegantSelect {
                        objectName: "storyWorkKindSelect"
                        Layout.preferredWidth: 200
                        visible: shell.cardState.editing
                        options: shell.cardState.workKindOptions
                        value: shell.cardState.workKind
                        onActivated: value => shell.cardState.setWorkKind(value)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "title"
                    label: "Title"
                    ProposalLineField {
                        objectName: "storyTitleField"
                        Layout.fillWidth: true
                        text: shell.cardState.title
                        hint: "What should I call it?"
                        onEdited: text => shell.cardState.setTitle(text)
                    }
                }
                StoryTextFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "premise"
                    label: "Premise"
                    hint: "What is this about?"
                    lines: 3
                    editing: shell.cardState.editing
                    value: shell.cardState.premise
                    onEdited: text => shell.cardState.setPremise(text)
                }
                StoryTextFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "characters"
                    label: "Characters"
                    hint: "Who is in it?"
                    lines: 3
                    editing: shell.cardState.editing
                    value: shell.cardState.characters
                    onEdited: text => shell.cardState.setCharacters(text)
                }
                StoryTextFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "setting"
                    label: "Setting"
                    hint: "Where and when does it happen?"
                    lines: 2
                    editing: shell.cardState.editing
                    value: shell.cardState.setting
                    onEdited: text => shell.cardState.setSetting(text)
                }
                StoryTextFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "visualStyle"
                    label: "Visual style"
                    hint: "How should it look?"
                    lines: 2
                    editing: shell.cardState.editing
                    value: shell.cardState.visualStyle
                    onEdited: text => shell.cardState.setVisualStyle(text)
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "chapterPlan"
                    label: "Chapters"
                    helpLine: shell.cardState.editing ? "The planned reading order." : ""
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        spacing: 4
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: readChaptersColumn
                            Layout.fillWidth: true
                            visible: readChaptersRepeater.count > 0
                            spacing: 4
                            Repeater {
                                id: readChaptersRepeater
                                model: shell.cardState.readChapters
                                delegate: ProposalBulletLine {
                                    required property string modelData
                                    width: readChaptersColumn.width
                                    text: modelData
                                }
                            }
                        }
                        Text {
                            visible: shell.cardState.readChapters.length === 0
                            text: "—"
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtTertiary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        spacing: 8
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: chaptersColumn
                            Layout.fillWidth: true
                            visible: chaptersRepeater.count > 0
                            spacing: 8
                            Repeater {
                                id: chaptersRepeater
                                model: shell.cardState.chapters.length
                                delegate: RowLayout {
                                    id: chapterRow
                                    required property int index
                                    objectName: "storyChapterRow_" + chapterRow.index
                                    width: chaptersColumn.width
                                    spacing: 6
                                    ProposalLineField {
                                        objectName: "storyChapterField"
                                        Layout.fillWidth: true
                                        text: shell.cardState.chapters[chapterRow.index] ?? ""
                                        hint: shell.cardState.chapterHints[chapterRow.index] ?? ""
                                        onEdited: text => shell.cardState.setChapter(chapterRow.index, text)
                                    }
                                    Item {
                                        objectName: "storyChapterRemove"
                                        implicitWidth: 28
                                        implicitHeight: 28
                                        Icon {
                                            anchors.centerIn: parent
                                            name: "close"
                                            size: 16
                                            color: AppTheme.txtTertiary
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: shell.cardState.removeChapter(chapterRow.index)
                                        }
                                    }
                                }
                            }
                        }
                        TextActionButton {
                            objectName: "storyAddChapter"
                            iconName: "plus"
                            text: "Add chapter"
                            horizontalPadding: 4
                            onClicked: shell.cardState.addChapter()
                        }
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing || shell.cardState.hasCadence
                    fieldKey: "cadence"
                    label: "Cadence"
                    helpLine: shell.cardState.editing ? "Optional — how often you'll add to it." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.cadence
                    }
                    ProposalLineField {
                        objectName: "storyCadenceField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        text: shell.cardState.cadence
                        hint: "e.g. \"One page every week\""
                        onEdited: text => shell.cardState.setCadence(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing || shell.cardState.hasTargetDate
                    fieldKey: "targetDate"
                    label: "Target date"
                    helpLine: shell.cardState.editing ? "Optional." : ""
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        value: shell.cardState.targetDateText
                    }
                    Rectangle {
                        id: dateField
                        objectName: "storyDateField"
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        implicitHeight: 44
                        radius: 6
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Icon {
                                name: "calendar"
                                size: 16
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                objectName: "storyDateText"
                                Layout.fillWidth: true
                                text: shell.cardState.hasTargetDate ? shell.cardState.targetDateText : "Not set"
                                textFormat: Text.PlainText
                                font: AppTheme.bodyMedium
                                color: shell.cardState.hasTargetDate ? AppTheme.txtPrimary : AppTheme.txtTertiary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                picker.firstDate = shell.cardState.pickerFirstDay
                                picker.initialDate = shell.cardState.pickerInitialDay
                                picker.lastDate = shell.cardState.pickerLastDay
                                picker.open()
                            }
                        }
                        ElegantDatePicker {
                            id: picker
                            objectName: "storyDatePicker"
                            onFinished: result => {
                                if (result !== undefined)
                                    shell.cardState.setTargetDay(result)
                            }
                        }
                    }
                }
            }
        }
    }
}
