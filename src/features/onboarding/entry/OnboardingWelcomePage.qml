pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Templates as T
import Morvane
import Morvane.Onboarding

// The first onboarding page: a few sentences about the user, prefilled from the saved profile,
// and the accounts to read, connected in place. The back arrow offers to sign out.
RoutedPage {
    id: root

    required property OnboardingWelcomeController controller
    Component.onCompleted: root.controller.start()

    OnboardingStepScaffold {
        id: scaffold
        skip: root.controller.skipOptions
        anchors.fill: parent
        title: root.controller.title
        subtitle: root.controller.subtitle
        loading: root.controller.loading
        saving: root.controller.saving
        canContinue: root.controller.canContinue
        backAction: () => {
            if (root.controller.back()) signOutConfirm.open()
        }
        onContinueRequested: root.controller.continueOnboarding()

        Column {
            width: parent.width
            spacing: 0

            Rectangle {
                objectName: "prefillRetryBanner"
                visible: root.controller.prefillFailed
                width: parent.width
                height: visible ? 44 : 0
                radius: 8
                color: AppTheme.bgSecondary
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Couldn't load your saved details."
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "prefillRetry"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Retry"
                    onClicked: root.controller.retryPrefill()
                }
            }
            Item { width: 1; height: root.controller.prefillFailed ? 16 : 0 }

            ElegantCard {
                width: parent.width
                padding: 16
                Column {
                    Layout.fillWidth: true
                    spacing: 8
                    ElegantSectionLabel { text: "Tell me about yourself" }
                    TextArea {
                        id: introField
                        objectName: "introField"
                        width: parent.width
                        focus: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        placeholderText: "e.g. I run a small poultry farm in Telangana and handle all my buyer relationships myself."
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtPrimary
                        placeholderTextColor: AppTheme.txtTertiary
                        background: null
                        height: Math.min(Math.max(implicitHeight, 3 * 22 + 16), 6 * 22 + 16)
                        text: root.controller.introText
                        onTextChanged: if (text !== root.controller.introText) root.controller.introText = text
                    }
                }
            }

            Item { width: 1; height: 24 }
            ElegantSectionLabel { text: "Which accounts should I read for you?" }
            Item { width: 1; height: 12 }

            Grid {
                id: tileGrid
                objectName: "platformGrid"
                width: parent.width
                columns: scaffold.columnCount
                columnSpacing: 12
                rowSpacing: 12
                readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns
                Repeater {
                    model: root.controller.tiles
                    delegate: Column {
                        id: tile
                        required property var modelData
                        readonly property bool picked: tile.modelData.picked
                        readonly property bool connecting: tile.modelData.trailing === OnboardingWelcomeController.Spinner
                        width: tileGrid.cellWidth
                        spacing: 4
                        ElegantCard {
                            objectName: "platformTile_" + tile.modelData.key
                            width: parent.width
                            height: 48
                            tappable: !tile.connecting
                            accent: tile.picked ? AppTheme.accent : AppTheme.transparent
                            onTapped: root.controller.tapPlatform(tile.modelData.key)
                            Item {
                                Layout.fillWidth: true
                                implicitHeight: 48
                                Image {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20
                                    height: 20
                                    sourceSize.width: 20
                                    sourceSize.height: 20
                                    source: "qrc:/" + tile.modelData.iconAsset
                                }
                                Text {
                                    x: 46
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tile.modelData.label
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(15, tile.picked ? 600 : 400, 0)
                                    color: tile.picked ? AppTheme.txtPrimary : AppTheme.txtSecondary
                                }
                                Item {
                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(connectLabel.implicitWidth, 20)
                                    height: 20
                                    BusyIndicator {
                                        anchors.fill: parent
                                        visible: tile.connecting
                                        running: visible
                                    }
                                    Icon {
                                        anchors.centerIn: parent
                                        visible: tile.modelData.trailing === OnboardingWelcomeController.Connected
                                                 || tile.modelData.trailing === OnboardingWelcomeController.Picked
                                        name: "check"
                                        size: tile.modelData.trailing === OnboardingWelcomeController.Connected ? 18 : 14
                                        color: tile.picked ? AppTheme.accentDeep : AppTheme.txtTertiary
                                    }
                                    Text {
                                        id: connectLabel
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: tile.modelData.trailing === OnboardingWelcomeController.Connect
                                        text: "Connect"
                                        textFormat: Text.PlainText
                                        font: AppTheme.labelMedium
                                        color: AppTheme.accentDeep
                                    }
                                }
                            }
                        }
                        Text {
                            visible: tile.modelData.error.length > 0
                            width: parent.width
                            text: tile.modelData.error
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodySmall
                            color: AppTheme.schemeError
                        }
                    }
                }
            }

            Item { width: 1; height: root.controller.saveError.length > 0 ? 4 : 0 }
            Text {
                objectName: "saveError"
                visible: root.controller.saveError.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.saveError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.schemeError
            }
        }
    }

    ElegantConfirmDialog {
        id: signOutConfirm
        objectName: "signOutConfirm"
        title: "Sign out of this account?"
        body: "You'll return to the sign-in screen, where you can use a different account."
        confirmLabel: "Sign out"
        cancelLabel: "Cancel"
        onFinished: result => {
            if (result === true) root.controller.signOut()
        }
    }

    T.Popup {
        objectName: "signOutSpinner"
        visible: root.controller.signingOut
        modal: true
        closePolicy: T.Popup.NoAutoClose
        anchors.centerIn: T.Overlay.overlay
        width: 64
        height: 64
        background: Rectangle {
            radius: 12
            color: AppTheme.bgCard
        }
        contentItem: BusyIndicator {
            running: root.controller.signingOut
        }
    }
}
