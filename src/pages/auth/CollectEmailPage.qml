// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The page of "/collect-email": completes an account made by an outside sign-in with a
// verified e-mail address, in two steps (the address, then the code sent to it).
RoutedPage {
    id: root

    background: null

    CollectEmailController {
        id: controller
        objectName: "collectEmailController"
        routeArguments: root.routeArguments
    }

    AuthLayout {
        objectName: "collectEmailLayout"
        anchors.fill: parent
        title: controller.title
        subtitle: controller.subtitle
        footer: Component {
            TextActionButton {
                objectName: "backToLoginButton"
                text: qsTr("Back to Login")
                enabled: !controller.busy
                onClicked: controller.backToLogin()
            }
        }

        // The e-mail step.
        ColumnLayout {
            objectName: "emailStep"
            Layout.fillWidth: true
            visible: !controller.codeSent
            spacing: 0

            AuthTextField {
                objectName: "emailField"
                Layout.fillWidth: true
                label: qsTr("Email Address")
                iconName: "mail"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                enabled: !controller.busy
                hasError: controller.emailError.length > 0
                text: controller.email
                onEdited: value => controller.email = value
                onAccepted: controller.enterPressed()
            }
            Text {
                objectName: "emailError"
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.leftMargin: 4
                visible: controller.emailError.length > 0
                text: controller.emailError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12)
                color: AuthLayoutStyle.errorRed
            }
            Item { Layout.preferredHeight: 20 }
            AuthBanner {
                objectName: "emailErrorBanner"
                Layout.fillWidth: true
                visible: controller.errorText.length > 0
                text: controller.errorText
            }
            Item {
                Layout.preferredHeight: 16
                visible: controller.errorText.length > 0
            }
            CleanButton {
                objectName: "sendCodeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                text: qsTr("Send Verification Code")
                variant: CleanButtonVariant.Primary
                borderRadius: 6
                isLoading: controller.busy
                enabled: !controller.busy
                onClicked: controller.sendCode()
            }
        }

        // The code step.
        ColumnLayout {
            objectName: "codeStep"
            Layout.fillWidth: true
            visible: controller.codeSent
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: qsTr("Verification Code")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.font(13, 500)
                color: AppTheme.txtSecondary
            }
            TextField {
                id: codeField
                objectName: "codeField"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                placeholderText: qsTr("000000")
                placeholderTextColor: AppTheme.txtTertiary
                maximumLength: 6
                inputMethodHints: Qt.ImhDigitsOnly
                horizontalAlignment: TextInput.AlignHCenter
                font: AppTheme.font(20, 600, 8)
                color: AppTheme.txtPrimary
                enabled: !controller.busy
                text: controller.code
                onTextEdited: controller.code = text
                onAccepted: controller.enterPressed()
                Accessible.name: qsTr("Verification Code")
                background: Rectangle {
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: codeField.activeFocus ? 1.5 : 1
                    border.color: codeField.activeFocus ? AuthLayoutStyle.focusAccent : AppTheme.withOpacity(AppTheme.bdrNeutral, 0.5)
                }
            }
            Item { Layout.preferredHeight: 20 }
            AuthBanner {
                objectName: "codeErrorBanner"
                Layout.fillWidth: true
                visible: controller.errorText.length > 0
                text: controller.errorText
            }
            RowLayout {
                objectName: "sessionRetryRow"
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: controller.sessionRetryAvailable
                spacing: 8
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "sessionSignOutButton"
                    text: qsTr("Sign out")
                    enabled: !controller.busy
                    onClicked: controller.giveUpSession()
                }
                PrimaryButton {
                    objectName: "sessionRetryButton"
                    text: qsTr("Try again")
                    enabled: !controller.busy
                    onClicked: controller.retrySession()
                }
            }
            Item {
                Layout.preferredHeight: 16
                visible: controller.errorText.length > 0
            }
            CleanButton {
                objectName: "verifyCodeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                text: qsTr("Verify Code")
                variant: CleanButtonVariant.Primary
                borderRadius: 6
                isLoading: controller.busy
                enabled: !controller.busy && !controller.sessionRetryAvailable
                onClicked: controller.verifyCode()
            }
            Item { Layout.preferredHeight: 8 }
            TextActionButton {
                objectName: "changeEmailButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Change Email or Resend Code")
                enabled: !controller.busy
                onClicked: controller.changeEmail()
            }
        }
    }
}
