// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// The page of a reset link: the e-mail and token come from the link's query, the user sets
// the new password. Every way back (the footer, Escape, the system's back key or button)
// goes to the back route the router gave.
RoutedPage {
    id: root
    required property ResetPasswordController controller
    background: null

    Keys.onBackPressed: root.controller.goBack()
    Shortcut {
        sequences: [StandardKey.Back, "Escape"]
        onActivated: root.controller.goBack()
    }

    AuthLayout {
        objectName: "resetPasswordLayout"
        anchors.fill: parent
        title: qsTr("Set New Password")
        subtitle: qsTr("Please enter your new password below")
        footer: Component {
            TextActionButton {
                objectName: "backToLogin"
                text: qsTr("Back to Login")
                onClicked: root.controller.goBack()
            }
        }

        ColumnLayout {
            objectName: "resetForm"
            visible: !root.controller.resetDone
            Layout.fillWidth: true
            spacing: 0

            Text {
                objectName: "emailLine"
                Layout.fillWidth: true
                text: qsTr("Email: ") + root.controller.email
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: AppTheme.font(14)
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.7)
            }
            Item { Layout.preferredHeight: 20 }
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
                objectName: "errorBanner"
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
                enabled: root.controller.canSubmit
                contentComponent: root.controller.busy ? busySpinner : null
                onClicked: root.controller.resetPassword()
            }
        }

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

    // Above the layout, so the mouse's back button is seen wherever it is pressed.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: root.controller.goBack()
    }
}
