// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// The contact form of the new and the edit page: the type switch, seven fields, the special days
// and the save button, the sheet that adds a special day and the leave prompt. Every decision is
// the controller's.
Item {
    id: root
    property ContactRecordFormController controller

    function dismissKeyboard() {
        root.forceActiveFocus()
        root.controller.fieldFocused = false
    }

    Connections {
        target: root.controller
        function onLeavePromptRequested(title, message) {
            leaveDialog.title = title
            leaveDialog.body = message
            leaveDialog.open()
        }
        function onDaySheetChanged() {
            if (root.controller.daySheetOpen && !daySheet.opened) daySheet.open()
            else if (!root.controller.daySheetOpen && daySheet.opened) daySheet.close()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        actions: root.controller.view === ContactRecordFormController.Editing ? [hideKeyboardAction, saveAction] : []

        Item {
            anchors.fill: parent

            CircularLoader {
                objectName: "contactFormLoading"
                visible: root.controller.view === ContactRecordFormController.Loading
                anchors.centerIn: parent
                size: 32
                strokeWidth: 3
                color: AppTheme.txtPrimary
            }

            ColumnLayout {
                objectName: "contactFormFailed"
                visible: root.controller.view === ContactRecordFormController.Failed
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 10
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 32; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Failed to load contact")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.loadError
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            MouseArea {
                anchors.fill: parent
                visible: root.controller.view === ContactRecordFormController.Editing
                onClicked: root.dismissKeyboard()
            }

            Flickable {
                id: form
                objectName: "contactForm"
                visible: root.controller.view === ContactRecordFormController.Editing
                anchors.fill: parent
                contentHeight: fields.implicitHeight + 48
                clip: true
                ScrollBar.vertical: ThinScrollBar {}

                ColumnLayout {
                    id: fields
                    x: Math.max(16, (form.width - 720) / 2)
                    y: 16
                    width: Math.min(form.width - 32, 720)
                    spacing: 14

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ElegantSwitch {
                            objectName: "contactPrivateSwitch"
                            value: root.controller.isPrivate
                            onToggled: value => root.controller.isPrivate = value
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.isPrivate ? qsTr("Private Contact") : qsTr("Public Contact")
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 500)
                        }
                        Icon { name: root.controller.isPrivate ? "lock" : "globe"; size: 20; color: AppTheme.txtSecondary }
                    }

                    ContactFormField {
                        objectName: "fieldName"
                        label: qsTr("Name *"); hint: qsTr("Enter contact name")
                        text: root.controller.name
                        errorText: root.controller.nameError
                        onEdited: text => root.controller.name = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldDescription"
                        label: qsTr("Description *"); hint: qsTr("Enter contact description")
                        lines: 3
                        text: root.controller.description
                        errorText: root.controller.descriptionError
                        onEdited: text => root.controller.description = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldEmail"
                        label: qsTr("Email"); hint: qsTr("Enter email address")
                        hints: Qt.ImhEmailCharactersOnly
                        text: root.controller.email
                        errorText: root.controller.emailError
                        onEdited: text => root.controller.email = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldPhone"
                        label: qsTr("Phone"); hint: qsTr("Enter phone number")
                        hints: Qt.ImhDialableCharactersOnly
                        text: root.controller.phone
                        onEdited: text => root.controller.phone = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldOrganization"
                        label: qsTr("Organization"); hint: qsTr("Enter organization name")
                        text: root.controller.organization
                        onEdited: text => root.controller.organization = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldTitle"
                        label: qsTr("Title"); hint: qsTr("Enter job title")
                        text: root.controller.jobTitle
                        onEdited: text => root.controller.jobTitle = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }
                    ContactFormField {
                        objectName: "fieldTags"
                        label: qsTr("Tags (comma separated)"); hint: qsTr("work, client, important")
                        text: root.controller.tagsText
                        onEdited: text => root.controller.tagsText = text
                        onFocusReported: focused => root.controller.fieldFocused = focused
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Special Days")
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(16, 600)
                        }
                        TextActionButton {
                            objectName: "addSpecialDay"
                            text: qsTr("Add")
                            iconName: "plus"
                            onClicked: root.controller.openDaySheet()
                        }
                    }
                    Text {
                        visible: root.controller.specialDays.count === 0
                        text: qsTr("No special days added")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }
                    // A column, not the layout: a layout holding a repeater's rows breaks when they go.
                    Column {
                        Layout.fillWidth: true
                        spacing: 8
                    Repeater {
                        model: root.controller.specialDays
                        delegate: Rectangle {
                            id: dayCard
                            required property int index
                            required property string icon
                            required property string label
                            required property string value
                            objectName: "dayCard_" + index
                            width: parent.width
                            height: 60
                            radius: 8
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 8
                                spacing: 12
                                Icon { name: dayCard.icon; size: 20; color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) }
                                Column {
                                    Layout.fillWidth: true
                                    Text { text: dayCard.label; textFormat: Text.PlainText; color: AppTheme.txtPrimary; font: AppTheme.font(15, 600) }
                                    Text { text: dayCard.value; textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 400) }
                                }
                                ShellIconButton {
                                    objectName: "removeDay"
                                    width: 36; height: 36
                                    iconName: "trash"; iconSize: 18; iconColor: AppTheme.txtSecondary
                                    tooltip: qsTr("Remove")
                                    onTapped: root.controller.removeDay(dayCard.index)
                                }
                            }
                        }
                    }
                    }

                    PrimaryButton {
                        objectName: "contactSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        enabled: !root.controller.saving
                        text: root.controller.saveLabel
                        onClicked: root.controller.save()
                    }
                }
            }
        }
    }

    ElegantRawSheet {
        id: daySheet
        objectName: "specialDaySheet"
        backgroundColor: AppTheme.bgCard
        topRadius: 20
        maxWidth: 560
        onClosed: root.controller.closeDaySheet()
        ColumnLayout {
            x: 16
            width: parent.width - 32
            spacing: 14
            Text {
                Layout.topMargin: 16
                text: qsTr("Add Special Day")
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(18, 600)
            }
            Text { text: qsTr("Type"); textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 500) }
            ElegantSelect {
                objectName: "dayTypeSelect"
                Layout.fillWidth: true
                options: [{ value: 0, label: qsTr("Birthday") }, { value: 1, label: qsTr("Work Anniversary") },
                          { value: 2, label: qsTr("Wedding Anniversary") }, { value: 3, label: qsTr("Other") }]
                value: root.controller.sheetType
                onActivated: value => { if (value !== undefined && value !== null) root.controller.sheetType = value }
            }
            ContactFormField {
                objectName: "dayCustomName"
                visible: root.controller.sheetShowsCustomName
                label: qsTr("Custom Name"); hint: qsTr("Enter custom day name")
                text: root.controller.sheetCustomName
                onEdited: text => root.controller.sheetCustomName = text
            }
            Text { text: qsTr("Date"); textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 500) }
            Rectangle {
                objectName: "dayDateField"
                Layout.fillWidth: true
                height: 48
                radius: 8
                color: AppTheme.bg
                border.width: 1
                border.color: AppTheme.bdrMedium
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.sheetDateText
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 400)
                }
                Icon { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; name: "calendar"; size: 18; color: AppTheme.txtSecondary }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        datePicker.initialDate = root.controller.sheetDate
                        datePicker.open()
                    }
                }
            }
            PrimaryButton {
                objectName: "addSpecialDayConfirm"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                text: qsTr("Add Special Day")
                onClicked: root.controller.addSheetDay()
            }
        }
    }

    ElegantDatePicker {
        id: datePicker
        objectName: "dayDatePicker"
        title: qsTr("Pick a date")
        firstDate: root.controller.firstDate
        lastDate: root.controller.lastDate
        onFinished: result => { if (result !== undefined) root.controller.sheetDate = result }
    }

    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "contactLeaveDialog"
        onFinished: result => {
            if (result === UnsavedChangesChoice.Discard) root.controller.answerLeave(ContactRecordFormController.Discard)
            else if (result === UnsavedChangesChoice.Save) root.controller.answerLeave(ContactRecordFormController.Save)
            else root.controller.answerLeave(ContactRecordFormController.Cancel)
        }
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "contactFormHideKeyboard"
            visible: root.controller.fieldFocused
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"; iconSize: 20; iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }
    Component {
        id: saveAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            CircularLoader { anchors.centerIn: parent; visible: root.controller.saving; size: 20; strokeWidth: 2; color: AppTheme.txtPrimary }
            ShellIconButton {
                objectName: "contactFormSave"
                anchors.fill: parent
                visible: !root.controller.saving
                iconName: "save"; iconSize: 20; iconColor: AppTheme.txtPrimary
                tooltip: qsTr("Save contact")
                onTapped: root.controller.save()
            }
        }
    }
}
