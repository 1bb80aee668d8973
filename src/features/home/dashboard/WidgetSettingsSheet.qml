// The form is a component that the dialog's and the sheet's loaders instantiate; Qt 6.4 cannot
// do that for a bound component outside its creation context (the dialog opened empty), so
// this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "Tune this widget": what the card watches, what to watch for and how to help. The host fills
// `sheet` with the card's values, then calls showFor(window width): the dialog from 600 wide,
// the phone sheet below. Saving, the patch and the messages are the controller's.
Item {
    id: root
    // Made by the dashboard body's controller.
    required property WidgetSettingsSheetController sheet
    readonly property WidgetSettingsSheetController controller: root.sheet

    function showFor(windowWidth) {
        if (controller.desktopFormFor(windowWidth)) desktop.open()
        else phone.open()
    }

    Connections {
        target: root.sheet
        function onCloseRequested() {
            desktop.close()
            phone.close()
        }
    }

    ElegantDialogBase {
        id: desktop
        objectName: "widgetSettingsDialog"
        maxCardWidth: 520
        Loader {
            Layout.fillWidth: true
            active: desktop.visible
            sourceComponent: form
        }
    }
    Popup {
        id: phone
        objectName: "widgetSettingsPhoneSheet"
        parent: Overlay.overlay
        modal: true
        dim: true
        x: 12
        width: parent ? parent.width - 24 : 300
        y: parent ? parent.height - height - 12 : 0
        padding: 20
        background: Rectangle { radius: 12; color: AppTheme.bgCard }
        contentItem: Loader {
            active: phone.visible
            sourceComponent: form
        }
    }

    Component {
        id: form
        ColumnLayout {
            spacing: 12
            ElegantSectionLabel { text: qsTr("Tune this widget") }
            Text {
                text: qsTr("What is this watching?")
                textFormat: Text.PlainText
                font: AppTheme.font(13, 700)
                color: AppTheme.txtPrimary
            }
            RowLayout {
                Layout.fillWidth: true
                TextField {
                    objectName: "settingsSubject"
                    Layout.fillWidth: true
                    readOnly: true
                    enabled: !controller.saving
                    text: controller.subjectName
                    placeholderText: qsTr("Nothing in particular yet")
                }
                ShellIconButton {
                    objectName: "settingsClearSubject"
                    visible: controller.hasSubject
                    enabled: !controller.saving
                    iconName: "close"
                    tooltip: qsTr("Stop watching this")
                    onTapped: controller.clearSubject()
                }
            }
            Text {
                text: qsTr("What I'm watching for")
                textFormat: Text.PlainText
                font: AppTheme.font(13, 700)
                color: AppTheme.txtPrimary
            }
            TextArea {
                objectName: "settingsFocus"
                Layout.fillWidth: true
                Layout.preferredHeight: 4 * 20 + 16
                wrapMode: TextEdit.Wrap
                enabled: !controller.saving
                placeholderText: qsTr("e.g. spikes in mortality, anything off-trend at peak hour")
                text: controller.focusText
                onTextChanged: if (text !== controller.focusText) controller.focusText = text
            }
            Text {
                text: qsTr("How I should help")
                textFormat: Text.PlainText
                font: AppTheme.font(13, 700)
                color: AppTheme.txtPrimary
            }
            TextArea {
                objectName: "settingsPolicy"
                Layout.fillWidth: true
                Layout.preferredHeight: 3 * 20 + 16
                wrapMode: TextEdit.Wrap
                enabled: !controller.saving
                placeholderText: qsTr("e.g. ping me on WhatsApp when anything looks wrong")
                text: controller.policyText
                onTextChanged: if (text !== controller.policyText) controller.policyText = text
            }
            Text {
                objectName: "settingsError"
                Layout.fillWidth: true
                visible: controller.errorText.length > 0
                text: controller.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.schemeError
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "settingsCancel"
                    text: qsTr("Cancel")
                    enabled: !controller.saving
                    onClicked: controller.cancel()
                }
                PrimaryButton {
                    objectName: "settingsSave"
                    text: qsTr("Save")
                    enabled: !controller.saving
                    onClicked: controller.save()
                }
            }
        }
    }
}
