// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// The page of "/login": e-mail and password, the X and Microsoft marks, the AI disclosure,
// and the forgot-password view in the page's own place. Everything it decides lives in
// LoginController.
BareRoutedPage {
    id: root
    required property LoginController controller

    Loader {
        objectName: "loginViews"
        anchors.fill: parent
        active: !root.controller.forgotPasswordShown
        visible: active
        sourceComponent: signInView
    }

    // The forgot-password view, loaded when it is first shown, over the form the controller
    // makes for each showing; it asks to be hidden again with its layout's backRequested.
    Loader {
        id: forgotView
        objectName: "forgotPasswordView"
        anchors.fill: parent
        active: root.controller.forgotPasswordShown
        visible: active
        onActiveChanged: {
            if (active)
                forgotView.setSource("ForgotPasswordScreen.qml", { controller: root.controller.forgotPassword })
            else
                forgotView.source = ""
        }
    }
    Connections {
        target: forgotView.item
        ignoreUnknownSignals: true
        function onBackRequested() {
            root.controller.backToLogin()
        }
    }

    Component {
        id: signInView
        AuthLayout {
            objectName: "loginLayout"
            title: qsTr("Welcome back")
            subtitle: qsTr("Please sign in to your account")
            showHelp: true
            onHelpRequested: root.controller.openHelp()
            footer: providerRow

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                AuthTextField {
                    objectName: "emailField"
                    Layout.fillWidth: true
                    label: qsTr("Email")
                    iconName: "mail"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    enabled: !root.controller.busy
                    text: root.controller.email
                    onEdited: value => root.controller.email = value
                    onAccepted: root.controller.enterPressed()
                }
                Item { Layout.preferredHeight: 16 }
                AuthTextField {
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    label: qsTr("Password")
                    iconName: "lock"
                    password: true
                    enabled: !root.controller.busy
                    text: root.controller.password
                    onEdited: value => root.controller.password = value
                    onAccepted: root.controller.enterPressed()
                }
                Item { Layout.preferredHeight: 4 }
                TextActionButton {
                    objectName: "forgotPasswordButton"
                    Layout.alignment: Qt.AlignRight
                    horizontalPadding: 4
                    text: qsTr("Forgot password?")
                    textColor: AppTheme.txtSecondary
                    font: AppTheme.font(13, 500)
                    onClicked: root.controller.showForgotPassword()
                }
                Item { Layout.preferredHeight: 12 }
                Text {
                    objectName: "aiDisclosure"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    // Our own fixed text: the link is the only markup in it.
                    textFormat: Text.StyledText
                    text: qsTr("Trevik uses third-party AI to process your information. For more detail, see our ")
                          + "<a href=\"privacy\">" + qsTr("Privacy Policy") + "</a>."
                    linkColor: AppTheme.txtSecondary
                    font: AppTheme.font(12)
                    lineHeight: 1.35
                    color: AppTheme.txtTertiary
                    onLinkActivated: root.controller.openPrivacyPolicy()
                    HoverHandler {
                        cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
                Item { Layout.preferredHeight: 20 }

                // Made only while there is an error to show.
                Loader {
                    Layout.fillWidth: true
                    active: root.controller.errorText.length > 0
                    visible: active
                    sourceComponent: AuthBanner {
                        objectName: "errorBanner"
                        text: root.controller.errorText
                    }
                }
                // Made only while a session's restore can be tried again.
                Loader {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    active: root.controller.sessionRetryAvailable
                    visible: active
                    sourceComponent: RowLayout {
                        objectName: "sessionRetryRow"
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
                }
                Item {
                    Layout.preferredHeight: 16
                    visible: root.controller.errorText.length > 0
                }

                CleanButton {
                    objectName: "emailSignInButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    text: qsTr("Sign in with Email")
                    variant: CleanButtonVariant.Outline
                    borderRadius: 6
                    isLoading: root.controller.busy
                    enabled: root.controller.canSignInWithEmail
                    onClicked: root.controller.signInWithEmail()
                }
            }
        }
    }

    Component {
        id: providerRow
        ColumnLayout {
            objectName: "providerRow"
            implicitWidth: 380
            spacing: 20

            RowLayout {
                Layout.preferredWidth: 380
                spacing: 12
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.bdrMedium }
                Text {
                    text: qsTr("SIGN IN WITH YOUR ACCOUNT")
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 600, 1.2)
                    color: AppTheme.txtTertiary
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.bdrMedium }
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16

                ProviderMark {
                    objectName: "xMark"
                    tappable: !root.controller.busy
                    dimmed: root.controller.busy
                    accessibleName: qsTr("Sign in with X")
                    onTapped: root.controller.signInWithX()
                    TintedImage {
                        anchors.centerIn: parent
                        width: 22; height: 22
                        source: "qrc:/assets/icons/x-logo.svg"
                        color: AppTheme.txtPrimary
                    }
                }
                ProviderMark {
                    objectName: "appleMark"
                    tappable: false
                    accessibleName: qsTr("Apple")
                    TintedImage {
                        anchors.centerIn: parent
                        width: 24; height: 24
                        source: "qrc:/assets/icons/apple.svg"
                        color: AppTheme.txtPrimary
                    }
                }
                ProviderMark {
                    objectName: "microsoftMark"
                    tappable: !root.controller.busy
                    dimmed: root.controller.busy
                    accessibleName: qsTr("Sign in with Microsoft")
                    onTapped: root.controller.signInWithMicrosoft()
                    TintedImage {
                        anchors.centerIn: parent
                        width: 22; height: 22
                        source: "qrc:/assets/icons/microsoft.svg"
                        tint: false
                    }
                }
            }
        }
    }

    // A square mark of an outside account: lifted with the card shadow while it takes taps,
    // flat otherwise.
    component ProviderMark: Item {
        id: mark
        property bool tappable: true
        // Taps are held back while a sign-in runs.
        property bool dimmed: false
        property string accessibleName
        default property alias glyph: face.data
        signal tapped()

        width: 56
        height: 56
        Accessible.role: Accessible.Button
        Accessible.name: mark.accessibleName

        BoxShadow {
            anchors.fill: parent
            radius: 12
            visible: mark.tappable
            shadows: AppTheme.shadowThemed
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: 12
            color: hover.hovered && mark.tappable ? AppTheme.bgSecondary : AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.5)
            opacity: mark.dimmed ? 0.55 : 1
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        HoverHandler {
            id: hover
            cursorShape: mark.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        TapHandler {
            enabled: mark.tappable
            onTapped: mark.tapped()
        }
    }

    // The two dialogs are made (and their files loaded) the first time they are asked for,
    // not with the page, and then kept; each opens itself whenever the controller asks again.
    Loader {
        id: switchDialog
    }
    Loader {
        id: notFoundDialog
    }
    Connections {
        target: root.controller
        function onAccountSwitchPromptVisibleChanged() {
            if (root.controller.accountSwitchPromptVisible && !switchDialog.item)
                switchDialog.setSource("LoginSwitchAccountDialog.qml", { controller: root.controller })
        }
        function onAccountNotFoundVisibleChanged() {
            if (root.controller.accountNotFoundVisible && !notFoundDialog.item)
                notFoundDialog.setSource("LoginAccountNotFoundDialog.qml", { controller: root.controller })
        }
    }
}
