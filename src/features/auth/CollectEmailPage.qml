// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// The page of "/collect-email": completes an account made by an outside sign-in with a
// verified e-mail address, in two steps (the address, then the code sent to it).
RoutedPage {
    id: root
    required property CollectEmailController controller

    background: null

    AuthLayout {
        objectName: "collectEmailLayout"
        anchors.fill: parent
        title: root.controller.title
        subtitle: root.controller.subtitle
        footer: Component {
            TextActionButton {
                objectName: "backToLoginButton"
                text: qsTr("Back to Login")
                enabled: !root.controller.busy
                onClicked: root.controller.backToLogin()
            }
        }

        // The e-mail step.
        ColumnLayout {
            objectName: "emailStep"
            Layout.fillWidth: true
            visible: !root.controller.codeSent
            spacing: 0

            AuthTextField {
                objectName: "emailField"
                Layout.fillWidth: true
                label: qsTr("Email Address")
                iconName: "mail"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                enabled: !root.controller.busy
                hasError: root.controller.emailError.length > 0
                text: root.controller.email
                onEdited: value => root.controller.email = value
                onAccepted: root.controller.enterPressed()
            }
            Text {
                objectName: "emailError"
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.leftMargin: 4
                visible: root.controller.emailError.length > 0
                text: root.controller.emailError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12)
                color: AuthLayoutStyle.errorRed
            }
            Item { Layout.preferredHeight: 20 }
            AuthBanner {
                objectName: "emailErrorBanner"
                Layout.fillWidth: true
                visible: root.controller.errorText.length > 0
                text: root.controller.errorText
            }
            Item {
                Layout.preferredHeight: 16
                visible: root.controller.errorText.length > 0
            }
            CleanButton {
                objectName: "sendCodeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                text: qsTr("Send Verification Code")
                variant: CleanButtonVariant.Primary
                borderRadius: 6
                isLoading: root.controller.busy
                enabled: !root.controller.busy
                onClicked: root.controller.sendCode()
            }
        }

        // The code step.
        ColumnLayout {
            objectName: "codeStep"
            Layout.fillWidth: true
            visible: root.controller.codeSent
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
                enabled: !root.controller.busy
                text: root.controller.code
                onTextEdited: root.controller.code = text
                onAccepted: root.controller.enterPressed()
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
                visible: root.controller.errorText.length > 0
                text: root.controller.errorText
            }
            RowLayout {
                objectName: "sessionRetryRow"
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: root.controller.sessionRetryAvailable
                spacing: 8
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "sessionSignOutButton"
                    text: qsTr("Sign out")
                    enabled: !root.controller.busy
                    onClicked: root.controller.giveUpSession()
                }
                PrimaryButton {
                    objectName: "sessionRetryButton"
                    text: qsTr("Try again")
                    enabled: !root.controller.busy
                    onClicked: root.controller.retrySession()
                }
            }
            Item {
                Layout.preferredHeight: 16
                visible: root.controller.errorText.length > 0
            }
            CleanButton {
                objectName: "verifyCodeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                text: qsTr("Verify Code")
                variant: CleanButtonVariant.Primary
                borderRadius: 6
                isLoading: root.controller.busy
                enabled: !root.controller.busy && !root.controller.sessionRetryAvailable
                onClicked: root.controller.verifyCode()
            }
            Item { Layout.preferredHeight: 8 }
            TextActionButton {
                objectName: "changeEmailButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Change Email or Resend Code")
                enabled: !root.controller.busy
                onClicked: root.controller.changeEmail()
            }
        }
    }
}
