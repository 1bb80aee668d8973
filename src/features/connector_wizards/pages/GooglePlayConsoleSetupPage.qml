// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// Google Play Console: the Service Account JSON key (held in memory, never shown) and the app's
// package name, then the app to confirm.
RoutedPage {
    id: root
    objectName: "googlePlayConsoleSetupPage"
    required property GooglePlayConsoleWizard controller
    background: Rectangle { color: AppTheme.bg }

    StoreWizardFrame {
        anchors.fill: parent
        model: root.controller
        credentialsStep: credentials
        finalStep: confirm
    }

    Component {
        id: credentials
        ColumnLayout {
            spacing: 16
            WizardText { Layout.fillWidth: true; role: "heading"; text: "Upload the credentials" }
            WizardText {
                Layout.fillWidth: true
                text: "I'll encrypt and store these. The file stays on your device — only the contents travel over HTTPS to our backend."
            }
            WizardText { Layout.fillWidth: true; role: "label"; text: "Service Account JSON key" }
            WizardText { Layout.fillWidth: true; role: "caption"; text: "Pick the JSON file you downloaded from Google Cloud, or paste its contents." }
            KeyChooserRow {
                Layout.fillWidth: true
                chooseLabel: "Choose JSON file"
                source: root.controller.keySource
                detail: root.controller.serviceAccountEmail.length > 0 ? "Service Account: " + root.controller.serviceAccountEmail : ""
                problem: root.controller.keyError
                onChoose: root.controller.pickKeyFile()
                onPaste: root.controller.pasteKey()
                onClear: root.controller.clearKey()
            }
            WizardText { Layout.fillWidth: true; Layout.topMargin: 4; role: "label"; text: "App package name" }
            WizardText {
                Layout.fillWidth: true
                role: "caption"
                maximumLineCount: 1
                elide: Text.ElideRight
                text: "The dotted identifier of your app in Play Console — for example " + root.controller.example + "."
            }
            WizardTextField {
                objectName: "playPackageName"
                Layout.fillWidth: true
                placeholderText: root.controller.example
                text: root.controller.packageName
                onTextEdited: root.controller.setPackageName(text)
            }
        }
    }

    Component {
        id: confirm
        ColumnLayout {
            spacing: 16
            WizardText { Layout.fillWidth: true; role: "heading"; text: "Confirm and connect" }
            WizardText {
                Layout.fillWidth: true
                text: "Here's what I'll start watching. You can connect more Play apps later from the gear icon on this connector."
            }
            ElegantCard {
                objectName: "playAppCard"
                Layout.fillWidth: true
                padding: 16
                radius: 6
                RowLayout {
                    width: parent ? parent.width : 0
                    spacing: 12
                    Icon { name: "store"; size: 20; color: AppTheme.accent }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        WizardText {
                            objectName: "playAppTitle"
                            Layout.fillWidth: true
                            role: "label"
                            text: root.controller.appName.length > 0 ? root.controller.appName : root.controller.packageName.trim()
                        }
                        WizardText {
                            objectName: "playAppPackage"
                            Layout.fillWidth: true
                            visible: root.controller.appName.length > 0
                            role: "caption"
                            text: root.controller.packageName.trim()
                        }
                    }
                    Icon {
                        name: root.controller.confirmed ? "squareCheck" : "square"
                        size: 20
                        color: root.controller.confirmed ? AppTheme.accent : AppTheme.txtSecondary
                    }
                }
            }
            RowLayout {
                spacing: 8
                WizardCheckBox {
                    objectName: "playConfirm"
                    checked: root.controller.confirmed
                    onToggled: on => root.controller.setConfirmed(on)
                }
                WizardText { Layout.fillWidth: true; text: "Yes, start fetching reviews daily for this app" }
            }
            Text {
                objectName: "playMessage"
                Layout.fillWidth: true
                visible: root.controller.message.length > 0
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.controller.message
                font: AppTheme.font(14, 400, 0)
                color: "#E53E3E"
            }
        }
    }
}
