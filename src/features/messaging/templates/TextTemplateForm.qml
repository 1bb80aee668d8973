pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// The e-mail and SMS template forms: the details (name and language, both fixed once created),
// the texts with "Add a blank", for SMS the DLT registration, and the save button. The
// controller checks and saves; this file lays the fields out and forwards their edits.
Item {
    id: root
    required property TextTemplateFormController controller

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
                        hint: root.controller.isSms ? qsTr("e.g. order-confirmation") : qsTr("e.g. welcome-new-customer")
                        text: root.controller.name
                        readOnly: !root.controller.isNew
                        enabled: root.controller.isNew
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
                                objectName: "languageName"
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
                    heading: root.controller.isSms ? qsTr("Message") : qsTr("Email content")
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Use {{1}}, {{2}} etc. for personalised blanks.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    ElegantTextField {
                        objectName: "subjectField"
                        visible: !root.controller.isSms
                        Layout.fillWidth: true
                        label: qsTr("Subject")
                        hint: qsTr("e.g. Your order {{1}} is on its way")
                        text: root.controller.subject
                        errorText: root.controller.subjectError
                        onTextEdited: value => root.controller.setSubject(value)
                    }
                    ElegantTextField {
                        id: bodyField
                        objectName: "bodyField"
                        Layout.fillWidth: true
                        label: root.controller.isSms ? qsTr("Message text") : qsTr("Body")
                        hint: root.controller.isSms ? qsTr("Hi {{1}}, your order is confirmed.") : qsTr("Hi {{1}}, your order is ready.")
                        minLines: root.controller.isSms ? 3 : 4
                        maxLines: root.controller.isSms ? 5 : 8
                        text: root.controller.body
                        errorText: root.controller.bodyError
                        onTextEdited: value => root.controller.setBody(value)
                        Connections {
                            target: root.controller
                            function onBodyReplaced(text, caret) {
                                bodyField.text = text
                                bodyField.editor.cursorPosition = caret
                            }
                        }
                    }
                    TextActionButton {
                        objectName: "addBlankButton"
                        text: qsTr("Add a blank")
                        iconName: "plus"
                        onClicked: root.controller.addBlank(bodyField.editor.activeFocus ? bodyField.editor.selectionStart : -1,
                                                            bodyField.editor.activeFocus ? bodyField.editor.selectionEnd : -1)
                    }
                }

                FormSection {
                    visible: root.controller.isSms
                    heading: qsTr("DLT registration")
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("SMS in India needs a DLT-approved template ID. You can save without these and add them later.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    ElegantTextField {
                        objectName: "dltField"
                        Layout.fillWidth: true
                        label: qsTr("DLT template ID")
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: root.controller.dltTemplateId
                        onTextEdited: value => root.controller.setDltTemplateId(value)
                    }
                    ElegantTextField {
                        objectName: "principalField"
                        Layout.fillWidth: true
                        label: qsTr("Principal entity ID (optional)")
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: root.controller.principleEntityId
                        onTextEdited: value => root.controller.setPrincipleEntityId(value)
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
