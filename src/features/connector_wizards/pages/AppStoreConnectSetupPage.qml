// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// App Store Connect: the Issuer ID, the Key ID and the .p8 key (held in memory, never shown),
// then the apps of the account to pick.
RoutedPage {
    id: root
    objectName: "appStoreConnectSetupPage"
    required property AppStoreConnectWizard controller
    background: Rectangle { color: AppTheme.bg }

    StoreWizardFrame {
        anchors.fill: parent
        model: root.controller
        credentialsStep: credentials
        finalStep: pick
    }

    Component {
        id: credentials
        ColumnLayout {
            spacing: 16
            WizardText { Layout.fillWidth: true; role: "heading"; text: "Paste the credentials" }
            WizardText { Layout.fillWidth: true; text: "I'll encrypt and store these. They never leave your tenant." }
            WizardText { Layout.fillWidth: true; role: "label"; text: "Issuer ID" }
            WizardTextField {
                objectName: "ascIssuerId"
                Layout.fillWidth: true
                placeholderText: "69a6de70-03db-47e3-e053-5b8c7c11a4d1"
                text: root.controller.issuerId
                onTextEdited: root.controller.setIssuerId(text)
            }
            WizardText { Layout.fillWidth: true; role: "label"; text: "Key ID" }
            WizardTextField {
                objectName: "ascKeyId"
                Layout.fillWidth: true
                placeholderText: "2X9R4HXF34"
                text: root.controller.keyId
                onTextEdited: root.controller.setKeyId(text)
            }
            WizardText { Layout.fillWidth: true; role: "label"; text: ".p8 private key" }
            WizardText {
                Layout.fillWidth: true
                role: "caption"
                text: "Pick the .p8 file you downloaded from App Store Connect — I'll read it locally on your device. Or paste the contents if you've already opened it."
            }
            KeyChooserRow {
                Layout.fillWidth: true
                chooseLabel: "Choose .p8 file"
                source: root.controller.keySource
                problem: root.controller.keyError
                onChoose: root.controller.pickKeyFile()
                onPaste: root.controller.pasteKey()
                onClear: root.controller.clearKey()
            }
        }
    }

    Component {
        id: pick
        ColumnLayout {
            spacing: 16
            WizardText {
                Layout.fillWidth: true
                visible: root.controller.appCount > 0
                role: "heading"
                text: "Pick which apps to track"
            }
            WizardText {
                Layout.fillWidth: true
                visible: root.controller.appCount > 0
                text: "I'll fetch reviews daily for each app you check. You can change this later from the connector's gear icon."
            }
            // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
            // next pass, and a resize before it would reach the deleted ones. Its items keep the
            // whole sizes, rounded up, that the layout gave them.
            Column {
                id: appsColumn
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.controller.apps
                    delegate: ElegantCard {
                        id: app
                        required property string appId
                        required property string name
                        required property string bundleId
                        required property bool picked
                        objectName: "ascApp-" + app.appId
                        width: appsColumn.width
                        height: Math.ceil(implicitHeight)
                        padding: 16
                        radius: 6
                        tappable: true
                        onTapped: root.controller.toggleApp(app.appId)
                        RowLayout {
                            width: parent ? parent.width : 0
                            spacing: 12
                            Icon {
                                name: app.picked ? "squareCheck" : "square"
                                size: 20
                                color: app.picked ? AppTheme.accent : AppTheme.txtSecondary
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                WizardText { Layout.fillWidth: true; role: "label"; text: app.name }
                                WizardText {
                                    Layout.fillWidth: true
                                    visible: app.bundleId.length > 0
                                    role: "caption"
                                    text: app.bundleId
                                }
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "ascMessage"
                Layout.fillWidth: true
                visible: root.controller.appCount > 0 && root.controller.message.length > 0
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.controller.message
                font: AppTheme.font(14, 400, 0)
                color: "#E53E3E"
            }
            ColumnLayout {
                objectName: "ascNoApps"
                Layout.fillWidth: true
                Layout.topMargin: 48
                visible: root.controller.appCount === 0
                spacing: 8
                Icon { Layout.alignment: Qt.AlignHCenter; name: "info"; size: 32; color: AppTheme.txtSecondary }
                WizardText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    role: "label"
                    text: "No apps found on this account"
                }
                WizardText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    role: "caption"
                    text: "Make sure the API key has Access set to Admin (or higher) and that there's at least one published app."
                }
            }
        }
    }
}
