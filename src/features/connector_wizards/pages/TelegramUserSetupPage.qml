// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// The personal Telegram account: phone, login code, two-step password and done, each step's
// call run from the bottom bar.
RoutedPage {
    id: root
    objectName: "telegramUserSetupPage"
    required property TelegramUserWizard controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Connect Telegram"

        ColumnLayout {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            spacing: 0

            WizardStepBar {
                Layout.fillWidth: true
                Layout.margins: 16
                count: root.controller.stepCount
                current: root.controller.step
            }

            Item {
                id: pager
                objectName: "wizardPager"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                Row {
                    x: -root.controller.step * pager.width
                    height: pager.height
                    Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

                    Flickable {
                        objectName: "telegramPhoneStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: phoneColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: phoneColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 16
                            WizardText { Layout.fillWidth: true; role: "heading"; text: "Connect your Telegram" }
                            WizardText {
                                Layout.fillWidth: true
                                text: "I'll sign in as you so I can keep an eye on your chats and DMs. Enter the phone number your Telegram account uses — I'll send a login code to your Telegram app."
                            }
                            WizardText { Layout.fillWidth: true; role: "label"; text: "Phone number" }
                            WizardTextField {
                                objectName: "telegramPhone"
                                Layout.fillWidth: true
                                keyboard: "phone"
                                placeholderText: "+91 98765 43210"
                                text: root.controller.phone
                                onTextEdited: root.controller.setPhone(text)
                            }
                            ElegantCard {
                                Layout.fillWidth: true
                                padding: 16
                                radius: 6
                                RowLayout {
                                    width: parent ? parent.width : 0
                                    spacing: 8
                                    Icon { Layout.alignment: Qt.AlignTop; name: "lock"; size: 18; color: AppTheme.txtSecondary }
                                    WizardText {
                                        Layout.fillWidth: true
                                        role: "caption"
                                        text: "Your login stays private and secure. You can disconnect any time, and revoking the session in Telegram settings also cuts me off immediately."
                                    }
                                }
                            }
                            WizardErrorBox { Layout.fillWidth: true; text: root.controller.errorText }
                        }
                    }

                    Flickable {
                        objectName: "telegramCodeStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: codeColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: codeColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 16
                            WizardText { Layout.fillWidth: true; role: "heading"; text: "Enter the code" }
                            WizardText {
                                Layout.fillWidth: true
                                text: "Telegram just sent a login code to your Telegram app (not SMS). Enter it here."
                            }
                            WizardText { Layout.fillWidth: true; role: "label"; text: "Login code" }
                            WizardTextField {
                                objectName: "telegramCode"
                                Layout.fillWidth: true
                                keyboard: "number"
                                placeholderText: "12345"
                                text: root.controller.code
                                onTextEdited: root.controller.setCode(text)
                            }
                            WizardBusyRow { Layout.fillWidth: true; visible: root.controller.busy; text: root.controller.busyText }
                            WizardErrorBox { Layout.fillWidth: true; text: root.controller.errorText }
                        }
                    }

                    Flickable {
                        objectName: "telegramPasswordStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: passwordColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: passwordColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 16
                            WizardText { Layout.fillWidth: true; role: "heading"; text: "Two-step password" }
                            WizardText {
                                Layout.fillWidth: true
                                text: "Your account has two-step verification on. Enter your Telegram password to finish."
                            }
                            WizardText { Layout.fillWidth: true; role: "label"; text: "Telegram password" }
                            WizardTextField {
                                objectName: "telegramPassword"
                                Layout.fillWidth: true
                                masked: true
                                placeholderText: "your two-step password"
                                text: root.controller.password
                                onTextEdited: root.controller.setPassword(text)
                            }
                            WizardBusyRow { Layout.fillWidth: true; visible: root.controller.busy; text: root.controller.busyText }
                            WizardErrorBox { Layout.fillWidth: true; text: root.controller.errorText }
                        }
                    }

                    Flickable {
                        objectName: "telegramDoneStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: doneColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: doneColumn
                            x: 16; y: 16
                            width: parent.width - 32
                            spacing: 16
                            Icon { name: "circleCheck"; size: 40; color: AppTheme.accent }
                            WizardText { Layout.fillWidth: true; role: "heading"; text: "Telegram connected" }
                            WizardText {
                                Layout.fillWidth: true
                                text: "You're all set — I'll start keeping an eye on your Telegram chats. Nothing else to do here."
                            }
                            PrimaryButton {
                                objectName: "wizardBackToSettings"
                                implicitHeight: 44
                                borderRadius: 8
                                text: "Back to settings"
                                onClicked: root.controller.finish()
                            }
                        }
                    }
                }
            }

            WizardBottomBar {
                visible: root.controller.barVisible
                Layout.fillWidth: true
                backVisible: root.controller.backVisible
                backEnabled: root.controller.backEnabled
                mainLabel: root.controller.mainLabel
                mainEnabled: root.controller.mainEnabled
                onBackClicked: root.controller.back()
                onMainClicked: root.controller.primary()
            }
        }
    }
}
