pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// The voice call template form: the details, who is calling, the questions in their order and
// the details given on every call. The controller keeps the rows and saves; this file lays the
// fields out and forwards their edits.
RoutedPage {
    id: root
    objectName: "voiceTemplateFormPage"
    required property VoiceTemplateFormController controller
    background: Rectangle { color: AppTheme.bg }

    component FormSection: Rectangle {
        id: section
        default property alias content: column.data
        property string heading
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 32
        radius: 8
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            Text {
                text: section.heading
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(15, 600)
            }
        }
    }

    ElegantPopup {
        id: languageMenu
        items: root.controller.languageOptions
        onSelected: value => root.controller.setLanguage(String(value))
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true

        Flickable {
            anchors.fill: parent
            contentHeight: form.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: form
                x: Math.max(16, (parent.width - 720) / 2)
                y: 24
                width: Math.min(720, parent.width - 32)
                spacing: 16

                FormSection {
                    heading: qsTr("Template details")
                    ElegantTextField {
                        objectName: "templateNameField"
                        Layout.fillWidth: true
                        label: qsTr("Template name")
                        hint: qsTr("e.g. appointment-reminder")
                        text: root.controller.name
                        enabled: root.controller.isNew
                        readOnly: !root.controller.isNew
                        errorText: root.controller.nameError
                        onTextEdited: value => root.controller.setName(value)
                    }
                    Rectangle {
                        id: languageBox
                        objectName: "languagePicker"
                        Layout.fillWidth: true
                        implicitHeight: 56
                        radius: 8
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        Column {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                text: qsTr("Language")
                                textFormat: Text.PlainText
                                color: AppTheme.txtTertiary
                                font: AppTheme.font(11)
                            }
                            Text {
                                text: root.controller.languageLabel
                                textFormat: Text.PlainText
                                color: root.controller.isNew ? AppTheme.txtPrimary : AppTheme.txtSecondary
                                font: AppTheme.font(15)
                            }
                        }
                        Icon {
                            visible: root.controller.isNew
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevronDown"
                            size: 16
                            color: AppTheme.txtTertiary
                        }
                        TapHandler {
                            enabled: root.controller.isNew
                            onTapped: {
                                languageMenu.anchorItem = languageBox
                                languageMenu.show()
                            }
                        }
                    }
                }

                FormSection {
                    heading: qsTr("Who is calling")
                    ElegantTextField {
                        objectName: "personaField"
                        Layout.fillWidth: true
                        label: qsTr("Who the caller is")
                        helperText: qsTr("How the AI introduces itself, e.g. \"Mia from the studio, calling about your booking\".")
                        minLines: 2
                        maxLines: 3
                        text: root.controller.persona
                        onTextEdited: value => root.controller.setPersona(value)
                    }
                }

                FormSection {
                    heading: qsTr("Questions to ask")
                    Repeater {
                        model: root.controller.questions
                        delegate: RowLayout {
                            id: questionRow
                            required property int index
                            required property string modelData
                            objectName: "questionRow_" + questionRow.index
                            Layout.fillWidth: true
                            spacing: 8
                            ElegantTextField {
                                Layout.fillWidth: true
                                label: qsTr("Question %1").arg(questionRow.index + 1)
                                text: questionRow.modelData
                                onTextEdited: value => root.controller.setQuestion(questionRow.index, value)
                            }
                            TextActionButton {
                                objectName: "removeQuestion"
                                visible: root.controller.questionsRemovable
                                iconName: "close"
                                onClicked: root.controller.removeQuestion(questionRow.index)
                            }
                        }
                    }
                    TextActionButton {
                        objectName: "addQuestionButton"
                        text: qsTr("Add a question")
                        iconName: "plus"
                        onClicked: root.controller.addQuestion()
                    }
                }

                FormSection {
                    heading: qsTr("Details to include on every call (optional)")
                    Repeater {
                        model: root.controller.detailLabels.length
                        delegate: RowLayout {
                            id: detailRow
                            required property int index
                            objectName: "detailRow_" + detailRow.index
                            Layout.fillWidth: true
                            spacing: 8
                            ElegantTextField {
                                Layout.fillWidth: true
                                label: qsTr("Label")
                                text: root.controller.detailLabels[detailRow.index]
                                onTextEdited: value => root.controller.setDetailLabel(detailRow.index, value)
                            }
                            ElegantTextField {
                                Layout.fillWidth: true
                                label: qsTr("Value")
                                text: root.controller.detailValues[detailRow.index]
                                onTextEdited: value => root.controller.setDetailValue(detailRow.index, value)
                            }
                            TextActionButton {
                                iconName: "close"
                                onClicked: root.controller.removeDetail(detailRow.index)
                            }
                        }
                    }
                    TextActionButton {
                        objectName: "addDetailButton"
                        text: qsTr("Add a detail")
                        iconName: "plus"
                        onClicked: root.controller.addDetail()
                    }
                }

                PrimaryButton {
                    objectName: "saveTemplateButton"
                    Layout.alignment: Qt.AlignRight
                    text: root.controller.saving ? "" : root.controller.saveLabel
                    enabled: !root.controller.saving
                    onClicked: root.controller.save()
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: root.controller.saving
                        running: visible
                        width: 20
                        height: 20
                    }
                }
            }
        }
    }
}
