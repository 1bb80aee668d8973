// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Layouts
import Morvane

// The page of "/contact": anyone, signed in or not, leaves an e-mail address (and optionally a
// name, phone and message) for the staff, or hands the same note to the support line's chat.
// The page is never simply popped: back, Escape and the close after a successful submission
// all go through the controller, which goes back, home or to "/login".
RoutedPage {
    id: root
    background: null

    Shortcut {
        sequences: [StandardKey.Back, "Escape"]
        onActivated: controller.leave()
    }

    ContactFormController {
        id: controller
        objectName: "contactFormController"
        onSubmitted: controller.leave()
        Component.onCompleted: controller.start()
    }

    AuthLayout {
        objectName: "contactLayout"
        anchors.fill: parent
        title: qsTr("Get in touch")
        subtitle: qsTr("Drop your email and we'll reach out shortly. Add a line about what's on your mind if you'd like the first reply to actually be useful.")
        showBackButton: true
        onBackRequested: controller.leave()

        ColumnLayout {
            id: form
            objectName: "contactForm"
            Layout.fillWidth: true
            spacing: 16

            readonly property bool stacked: controller.stackButtons(form.width)

            AuthTextField {
                objectName: "emailField"
                Layout.fillWidth: true
                label: qsTr("Email")
                note: qsTr("We'll reach out here")
                iconName: "mail"
                focusColor: AppTheme.schemeSecondary
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: controller.email
                onEdited: value => controller.email = value
                onAccepted: controller.enterPressed()
            }
            AuthTextField {
                objectName: "nameField"
                Layout.fillWidth: true
                label: qsTr("Name (optional)")
                iconName: "user"
                focusColor: AppTheme.schemeSecondary
                text: controller.name
                onEdited: value => controller.name = value
                onAccepted: controller.enterPressed()
            }
            AuthTextField {
                objectName: "phoneField"
                Layout.fillWidth: true
                label: qsTr("Phone (optional)")
                iconName: "phone"
                focusColor: AppTheme.schemeSecondary
                inputMethodHints: Qt.ImhDialableCharactersOnly
                text: controller.phone
                onEdited: value => controller.phone = value
                onAccepted: controller.enterPressed()
            }
            AuthTextField {
                objectName: "messageField"
                Layout.fillWidth: true
                label: qsTr("What's on your mind? (optional)")
                iconName: "messageSquare"
                focusColor: AppTheme.schemeSecondary
                lines: 4
                maxLines: 6
                text: controller.message
                onEdited: value => controller.message = value
            }
            AuthBanner {
                objectName: "errorBanner"
                visible: controller.errorMessage.length > 0
                Layout.fillWidth: true
                text: controller.errorMessage
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: AppTheme.dividerClr
                }
                Text {
                    text: qsTr("SEND VIA")
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 500, 1.2)
                    color: AppTheme.txtTertiary
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: AppTheme.dividerClr
                }
            }

            GridLayout {
                objectName: "sendButtons"
                Layout.fillWidth: true
                columns: form.stacked ? 1 : 2
                rowSpacing: 12
                columnSpacing: 12

                Item {
                    id: whatsApp
                    objectName: "whatsAppButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    enabled: controller.canSend
                    opacity: enabled ? 1 : 0.38
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("WhatsApp")
                    Keys.onReturnPressed: controller.openWhatsApp()
                    Keys.onSpacePressed: controller.openWhatsApp()

                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: whatsAppMouse.containsMouse ? AppTheme.subtleOverlay(0.05, AppTheme.isDark) : AppTheme.transparent
                        border.width: whatsApp.activeFocus ? 2 : 1
                        border.color: whatsApp.activeFocus ? AppTheme.withOpacity(AppTheme.accent, 0.6) : AppTheme.txtPrimary
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        TintedImage {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            source: "qrc:/assets/icons/whatsapp.svg"
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("WhatsApp")
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtPrimary
                        }
                    }
                    MouseArea {
                        id: whatsAppMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: controller.openWhatsApp()
                    }
                }

                PrimaryButton {
                    objectName: "submitButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 48
                    borderRadius: 8
                    iconName: "send"
                    text: qsTr("Submit")
                    enabled: controller.canSend || controller.submitting
                    contentComponent: controller.submitting ? submittingSpinner : null
                    onClicked: controller.submit()
                }
            }
        }

        Component {
            id: submittingSpinner
            LoaderArc {
                objectName: "submittingSpinner"
                width: 18
                height: 18
                strokeWidth: 2
                track: false
                color: AppTheme.white
                Accessible.name: qsTr("Submitting")
                NumberAnimation on value { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
            }
        }
    }
}
