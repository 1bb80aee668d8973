// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// The forgot-password view that the login page shows in its own place: the e-mail address,
// then the one-time code with the new password, then the success note. "Back to Login" asks
// the login page to hide it again (the layout's backRequested).
AuthLayout {
    id: root
    required property ForgotPasswordController controller

    title: qsTr("Reset Password")
    subtitle: qsTr("Enter your email address and we'll send you a link to reset your password")
    footer: Component {
        TextActionButton {
            objectName: "backToLogin"
            text: qsTr("Back to Login")
            onClicked: root.backRequested()
        }
    }

    // The request view: the e-mail address.
    ColumnLayout {
        objectName: "requestView"
        visible: !root.controller.codeSent && !root.controller.resetDone
        Layout.fillWidth: true
        spacing: 0

        AuthTextField {
            objectName: "emailField"
            Layout.fillWidth: true
            label: qsTr("Email")
            iconName: "mail"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: root.controller.email
            enabled: !root.controller.busy
            onEdited: value => root.controller.email = value
            onAccepted: root.controller.enterPressed()
        }
        Item { Layout.preferredHeight: 16 }
        AuthBanner {
            objectName: "errorBanner"
            visible: root.controller.errorText.length > 0
            Layout.fillWidth: true
            text: root.controller.errorText
        }
        Item {
            visible: root.controller.errorText.length > 0
            Layout.preferredHeight: 16
        }
        CleanButton {
            objectName: "sendCodeButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            variant: CleanButtonVariant.Outline
            borderRadius: 6
            text: qsTr("Send OTP")
            enabled: root.controller.canSendCode || root.controller.busy
            isLoading: root.controller.busy
            onClicked: root.controller.sendCode()
        }
    }

    // The code view: the code, the new password and its confirmation.
    ColumnLayout {
        objectName: "codeView"
        visible: root.controller.codeSent && !root.controller.resetDone
        Layout.fillWidth: true
        spacing: 0

        AuthBanner {
            Layout.fillWidth: true
            success: true
            text: qsTr("OTP sent! Please check your email inbox.")
        }
        Item { Layout.preferredHeight: 20 }
        AuthTextField {
            objectName: "codeField"
            Layout.fillWidth: true
            label: qsTr("Enter OTP")
            iconName: "keyRound"
            inputMethodHints: Qt.ImhDigitsOnly
            text: root.controller.code
            enabled: !root.controller.busy
            onEdited: value => root.controller.code = value
            onAccepted: root.controller.enterPressed()
        }
        Item { Layout.preferredHeight: 16 }
        AuthTextField {
            objectName: "newPasswordField"
            Layout.fillWidth: true
            label: qsTr("New Password")
            iconName: "lock"
            password: true
            text: root.controller.newPassword
            enabled: !root.controller.busy
            onEdited: value => root.controller.newPassword = value
            onAccepted: root.controller.enterPressed()
        }
        Item { Layout.preferredHeight: 16 }
        AuthTextField {
            objectName: "confirmPasswordField"
            Layout.fillWidth: true
            label: qsTr("Confirm Password")
            iconName: "lock"
            password: true
            text: root.controller.confirmPassword
            enabled: !root.controller.busy
            onEdited: value => root.controller.confirmPassword = value
            onAccepted: root.controller.enterPressed()
        }
        Item { Layout.preferredHeight: 16 }
        AuthBanner {
            objectName: "codeErrorBanner"
            visible: root.controller.errorText.length > 0
            Layout.fillWidth: true
            text: root.controller.errorText
        }
        Item {
            visible: root.controller.errorText.length > 0
            Layout.preferredHeight: 16
        }
        PrimaryButton {
            objectName: "resetButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            borderRadius: 6
            text: qsTr("Reset Password")
            enabled: root.controller.canReset || root.controller.busy
            contentComponent: root.controller.busy ? busySpinner : null
            onClicked: root.controller.resetPassword()
        }
    }

    // The done view.
    AuthBanner {
        objectName: "doneBanner"
        visible: root.controller.resetDone
        Layout.fillWidth: true
        success: true
        text: root.controller.successText
    }

    Component {
        id: busySpinner
        LoaderArc {
            width: 18
            height: 18
            strokeWidth: 2
            track: false
            color: AppTheme.onAccent
            NumberAnimation on value { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
        }
    }
}
