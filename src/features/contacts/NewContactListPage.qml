// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// "/contact-lists/new": the visibility, name, description and tags of a new list. Every decision
// is the controller's.
RoutedPage {
    id: root
    required property NewContactListController controller
    background: Rectangle { color: AppTheme.bg }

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
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("New Contact List")
        showBackButton: true
        actions: [hideKeyboardAction]

        MouseArea { anchors.fill: parent; onClicked: root.dismissKeyboard() }

        ColumnLayout {
            x: Math.max(16, (parent.width - 720) / 2)
            y: 16
            width: Math.min(parent.width - 32, 720)
            spacing: 14
            Text { text: qsTr("Visibility"); textFormat: Text.PlainText; color: AppTheme.txtSecondary; font: AppTheme.font(13, 500) }
            ElegantSegmentedControl {
                objectName: "listVisibility"
                options: [{ value: false, label: qsTr("Private") }, { value: true, label: qsTr("Public") }]
                value: root.controller.isPublic
                onActivated: value => root.controller.isPublic = value
            }
            ContactFormField {
                objectName: "listNameField"
                label: qsTr("List name *"); hint: qsTr("e.g., Ward presidents")
                text: root.controller.name
                errorText: root.controller.nameError
                onEdited: text => root.controller.name = text
                onFocusReported: focused => root.controller.fieldFocused = focused
            }
            ContactFormField {
                objectName: "listDescriptionField"
                label: qsTr("Description"); hint: qsTr("What is this list for?")
                lines: 3
                text: root.controller.description
                onEdited: text => root.controller.description = text
                onFocusReported: focused => root.controller.fieldFocused = focused
            }
            ContactFormField {
                objectName: "listTagsField"
                label: qsTr("Tags (comma separated)"); hint: qsTr("donors, north, 2026")
                text: root.controller.tagsText
                onEdited: text => root.controller.tagsText = text
                onFocusReported: focused => root.controller.fieldFocused = focused
            }
            PrimaryButton {
                objectName: "listSave"
                Layout.fillWidth: true
                enabled: !root.controller.saving
                text: root.controller.saveLabel
                onClicked: root.controller.save()
            }
        }
    }

    ElegantUnsavedChangesDialog {
        id: leaveDialog
        onFinished: result => {
            if (result === UnsavedChangesChoice.Discard) root.controller.answerLeave(NewContactListController.Discard)
            else if (result === UnsavedChangesChoice.Save) root.controller.answerLeave(NewContactListController.Save)
            else root.controller.answerLeave(NewContactListController.Cancel)
        }
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            visible: root.controller.fieldFocused
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"; iconSize: 20; iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }
}
