pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// The WhatsApp template form: the name, language and category, the body with its blanks and
// their examples, the optional header, footer and buttons, and the save that sends the template
// to WhatsApp's review. The controller keeps the form and saves; this file lays the fields out
// and forwards their edits.
RoutedPage {
    id: root
    objectName: "whatsAppTemplateFormPage"
    required property WhatsAppTemplateFormController controller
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
                visible: section.heading.length > 0
                text: section.heading
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(15, 600)
            }
        }
    }

    component MenuBox: Rectangle {
        id: box
        property string caption
        property string value
        property bool locked: false
        property string lockedTip
        signal opened()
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
                text: box.caption
                textFormat: Text.PlainText
                color: AppTheme.txtTertiary
                font: AppTheme.font(11)
            }
            Text {
                text: box.value
                textFormat: Text.PlainText
                color: box.locked ? AppTheme.txtTertiary : AppTheme.txtPrimary
                font: AppTheme.font(15)
            }
        }
        Icon {
            visible: !box.locked
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "chevronDown"
            size: 16
            color: AppTheme.txtTertiary
        }
        HoverHandler { id: boxHover }
        ToolTip.visible: box.locked && boxHover.hovered
        ToolTip.text: box.lockedTip
        TapHandler {
            enabled: !box.locked
            onTapped: box.opened()
        }
    }

    ElegantPopup {
        id: languageMenu
        items: root.controller.languageOptions
        onSelected: value => root.controller.setLanguage(String(value))
    }
    ElegantPopup {
        id: categoryMenu
        items: root.controller.categoryOptions
        onSelected: value => root.controller.setCategory(String(value))
    }
    ElegantPopup {
        id: buttonKindMenu
        align: PopupAlign.End
        items: root.controller.buttonKinds
        onSelected: value => root.controller.addButton(String(value))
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
                x: Math.max(16, (parent.width - 1280) / 2)
                y: 24
                width: Math.min(1280, parent.width - 32)
                spacing: 16

                Rectangle {
                    objectName: "approvedNotice"
                    visible: root.controller.approvedEdit
                    Layout.fillWidth: true
                    implicitHeight: noticeText.implicitHeight + 24
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.warningClr
                    Icon {
                        id: noticeIcon
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "warning"
                        size: 18
                        color: AppTheme.warningClr
                    }
                    Text {
                        id: noticeText
                        anchors.left: noticeIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Editing an approved template sends it back to WhatsApp for review.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14)
                    }
                }

                FormSection {
                    heading: qsTr("Template name")
                    ElegantTextField {
                        id: nameField
                        objectName: "templateNameField"
                        Layout.fillWidth: true
                        label: qsTr("Name")
                        hint: "order_confirmation"
                        helperText: qsTr("Lowercase letters, numbers and underscores only. That's WhatsApp's rule.")
                        text: root.controller.name
                        enabled: root.controller.isNew
                        readOnly: !root.controller.isNew
                        errorText: root.controller.nameError
                        onTextEdited: value => root.controller.setName(value)
                        Connections {
                            target: root.controller
                            function onNameReplaced(text) {
                                const caret = Math.min(nameField.editor.cursorPosition, text.length)
                                nameField.text = text
                                nameField.editor.cursorPosition = caret
                            }
                        }
                    }
                }

                FormSection {
                    heading: qsTr("Language and category")
                    MenuBox {
                        id: languageBox
                        objectName: "languagePicker"
                        caption: qsTr("Language")
                        value: root.controller.languageLabel
                        locked: root.controller.languageLocked
                        lockedTip: qsTr("WhatsApp doesn't allow changing a template's language after it's created.")
                        onOpened: {
                            languageMenu.anchorItem = languageBox
                            languageMenu.show()
                        }
                    }
                    MenuBox {
                        id: categoryBox
                        objectName: "categoryPicker"
                        caption: qsTr("Category")
                        value: root.controller.categoryLabel
                        locked: root.controller.categoryLocked
                        lockedTip: qsTr("WhatsApp doesn't allow changing an approved template's category.")
                        onOpened: {
                            categoryMenu.anchorItem = categoryBox
                            categoryMenu.show()
                        }
                    }
                    Text {
                        objectName: "categoryHelper"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.controller.categoryHelper
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                }

                FormSection {
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Message body")
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 600)
                        }
                        TextActionButton {
                            objectName: "addBlankButton"
                            text: qsTr("Add a blank")
                            iconName: "plus"
                            onClicked: root.controller.addBlank(bodyField.editor.activeFocus ? bodyField.editor.selectionStart : -1,
                                                                bodyField.editor.activeFocus ? bodyField.editor.selectionEnd : -1)
                        }
                    }
                    ElegantTextField {
                        id: bodyField
                        objectName: "bodyField"
                        Layout.fillWidth: true
                        hint: "Hello {{1}}, your order {{2}} is confirmed."
                        minLines: 3
                        maxLines: 5
                        inputMethodHints: Qt.ImhMultiLine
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
                    Text {
                        visible: root.controller.blanks.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Example values for each blank (WhatsApp needs these to review your template)")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    Repeater {
                        model: root.controller.blanks
                        delegate: ElegantTextField {
                            id: blankField
                            required property var modelData
                            objectName: "blankExample_" + blankField.modelData.number
                            Layout.fillWidth: true
                            label: blankField.modelData.label
                            hint: qsTr("e.g. John")
                            text: blankField.modelData.text
                            onTextEdited: value => root.controller.setBlankExample(blankField.modelData.number, value)
                        }
                    }
                }

                FormSection {
                    ElegantSwitch {
                        objectName: "headerSwitch"
                        visible: root.controller.keptHeaderNote.length === 0
                        Layout.fillWidth: true
                        label: qsTr("Header (optional)")
                        value: root.controller.headerOn
                        onToggled: value => root.controller.setHeaderOn(value)
                    }
                    Text {
                        objectName: "keptHeaderNote"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.controller.keptHeaderNote
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    Text {
                        visible: !root.controller.headerOn && root.controller.keptHeaderNote.length === 0
                        text: qsTr("A short title shown above the body")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    ElegantTextField {
                        objectName: "headerField"
                        visible: root.controller.headerOn
                        Layout.fillWidth: true
                        label: qsTr("Header text")
                        hint: qsTr("Order update")
                        maxLength: 60
                        text: root.controller.headerText
                        onTextEdited: value => root.controller.setHeaderText(value)
                    }
                }

                FormSection {
                    ElegantSwitch {
                        objectName: "footerSwitch"
                        Layout.fillWidth: true
                        label: qsTr("Footer (optional)")
                        value: root.controller.footerOn
                        onToggled: value => root.controller.setFooterOn(value)
                    }
                    Text {
                        visible: !root.controller.footerOn
                        text: qsTr("A short note shown below the body")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    ElegantTextField {
                        objectName: "footerField"
                        visible: root.controller.footerOn
                        Layout.fillWidth: true
                        label: qsTr("Footer text")
                        hint: qsTr("Reply STOP to unsubscribe")
                        maxLength: 60
                        text: root.controller.footerText
                        onTextEdited: value => root.controller.setFooterText(value)
                    }
                }

                FormSection {
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Buttons (optional)")
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 600)
                        }
                        TextActionButton {
                            id: addButtonAction
                            objectName: "addButtonAction"
                            visible: root.controller.canAddButton
                            text: qsTr("Add button")
                            iconName: "plus"
                            onClicked: {
                                buttonKindMenu.anchorItem = addButtonAction
                                buttonKindMenu.show()
                            }
                        }
                    }
                    Text {
                        visible: root.controller.buttons.length === 0
                        text: qsTr("No buttons added yet. Up to 3 buttons total.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13)
                    }
                    Repeater {
                        model: root.controller.buttons
                        delegate: Rectangle {
                            id: buttonCard
                            required property int index
                            required property var modelData
                            readonly property bool kept: buttonCard.modelData.kind === "kept"
                            objectName: "buttonCard_" + buttonCard.index
                            Layout.fillWidth: true
                            implicitHeight: buttonColumn.implicitHeight + 24
                            radius: 8
                            color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
                            border.width: 0.5
                            border.color: AppTheme.bdrHairline
                            ColumnLayout {
                                id: buttonColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 8
                                RowLayout {
                                    Layout.fillWidth: true
                                    Icon {
                                        name: buttonCard.modelData.icon
                                        size: 16
                                        color: AppTheme.txtSecondary
                                    }
                                    Text {
                                        objectName: "buttonKind"
                                        Layout.fillWidth: true
                                        text: buttonCard.modelData.title
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(14, 600)
                                    }
                                    TextActionButton {
                                        objectName: "removeButton"
                                        iconName: "close"
                                        onClicked: root.controller.removeButton(buttonCard.index)
                                    }
                                }
                                Text {
                                    visible: buttonCard.kept
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: buttonCard.modelData.note
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13)
                                }
                                ElegantTextField {
                                    visible: !buttonCard.kept
                                    Layout.fillWidth: true
                                    label: qsTr("Button label")
                                    hint: buttonCard.modelData.kind === "quickReply" ? qsTr("e.g. Yes") : qsTr("e.g. Track order")
                                    maxLength: 20
                                    text: buttonCard.modelData.label
                                    errorText: buttonCard.modelData.labelError
                                    onTextEdited: value => root.controller.setButtonField(buttonCard.index, "label", value)
                                }
                                ElegantTextField {
                                    visible: buttonCard.modelData.kind === "url"
                                    Layout.fillWidth: true
                                    label: qsTr("URL")
                                    hint: "https://example.com/orders/{{1}}"
                                    inputMethodHints: Qt.ImhUrlCharactersOnly
                                    text: buttonCard.modelData.url
                                    errorText: buttonCard.modelData.urlError
                                    onTextEdited: value => root.controller.setButtonField(buttonCard.index, "url", value)
                                }
                                ElegantTextField {
                                    visible: buttonCard.modelData.kind === "url"
                                    Layout.fillWidth: true
                                    label: qsTr("Example URL (for WhatsApp review)")
                                    hint: "https://example.com/orders/12345"
                                    inputMethodHints: Qt.ImhUrlCharactersOnly
                                    text: buttonCard.modelData.example
                                    errorText: buttonCard.modelData.exampleError
                                    onTextEdited: value => root.controller.setButtonField(buttonCard.index, "example", value)
                                }
                                ElegantTextField {
                                    visible: buttonCard.modelData.kind === "phone"
                                    Layout.fillWidth: true
                                    label: qsTr("Phone number")
                                    hint: "+91XXXXXXXXXX"
                                    inputMethodHints: Qt.ImhDialableCharactersOnly
                                    text: buttonCard.modelData.phone
                                    errorText: buttonCard.modelData.phoneError
                                    onTextEdited: value => root.controller.setButtonField(buttonCard.index, "phone", value)
                                }
                            }
                        }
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
                        width: 18
                        height: 18
                    }
                }
            }
        }
    }
}
