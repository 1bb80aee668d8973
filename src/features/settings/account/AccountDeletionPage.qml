pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// Deleting the account: a warning step that asks the server for a code, then the code step.
RoutedPage {
    id: root
    objectName: "accountDeletionPage"
    required property AccountDeletionController controller
    background: Rectangle { color: AppTheme.bg }

    component DangerBox: Rectangle {
        id: box
        property string heading
        property string body
        implicitHeight: boxColumn.implicitHeight + 24
        radius: 8
        color: AppTheme.errorBg
        border.width: 1
        border.color: AppTheme.withOpacity(AppTheme.criticalRed, 0.3)
        ColumnLayout {
            id: boxColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 6
            RowLayout {
                spacing: 8
                Icon {
                    name: "circleAlert"
                    size: 16
                    color: AppTheme.criticalRed
                }
                Text {
                    Layout.fillWidth: true
                    text: box.heading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14, box.body.length > 0 ? 600 : 400)
                    color: AppTheme.criticalRed
                }
            }
            Text {
                Layout.fillWidth: true
                visible: box.body.length > 0
                text: box.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13, 400)
                color: AppTheme.txtPrimary
            }
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: "Delete Account"
        showBackButton: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: steps.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: steps
                x: 24
                y: 24
                width: Math.min(flick.width - 48, 560)
                spacing: 16

                // The warning step.
                ColumnLayout {
                    objectName: "deletionWarningStep"
                    Layout.fillWidth: true
                    visible: root.controller.step === AccountDeletionController.Warning
                    spacing: 16
                    DangerBox {
                        Layout.fillWidth: true
                        heading: "Permanent Account Deletion"
                        body: "This action will permanently delete your account and all associated data. This cannot be undone and there is no way to recover your account."
                    }
                    Text {
                        text: "What will be deleted:"
                        textFormat: Text.PlainText
                        font: AppTheme.font(15, 600)
                        color: AppTheme.txtPrimary
                    }
                    Repeater {
                        model: ["Your profile and personal information", "All conversations and messages",
                                "All notes, documents, and tasks", "Your subscription and billing data"]
                        delegate: Text {
                            required property string modelData
                            Layout.fillWidth: true
                            text: "•  " + modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14, 400)
                            color: AppTheme.txtSecondary
                        }
                    }
                    DangerBox {
                        objectName: "deletionWarningError"
                        Layout.fillWidth: true
                        visible: root.controller.errorText.length > 0
                        heading: root.controller.errorText
                    }
                    CleanButton {
                        objectName: "deleteMyAccountButton"
                        Layout.alignment: Qt.AlignHCenter
                        variant: CleanButtonVariant.Outline
                        text: "Delete My Account"
                        isLoading: root.controller.loading
                        enabled: !root.controller.loading
                        onClicked: root.controller.requestDeletion()
                    }
                }

                // The code step.
                ColumnLayout {
                    objectName: "deletionCodeStep"
                    Layout.fillWidth: true
                    visible: root.controller.step === AccountDeletionController.Code
                    spacing: 16
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: sent.implicitHeight + 24
                        radius: 8
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        ColumnLayout {
                            id: sent
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 4
                            Text {
                                text: "Verification code sent"
                                textFormat: Text.PlainText
                                font: AppTheme.font(15, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: "deletionSentText"
                                Layout.fillWidth: true
                                text: root.controller.sentText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(13, 400)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                    Text {
                        text: "Verification Code"
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 500)
                        color: AppTheme.txtSecondary
                    }
                    TextField {
                        objectName: "deletionCodeField"
                        Layout.fillWidth: true
                        placeholderText: "000000"
                        maximumLength: 6
                        horizontalAlignment: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        enabled: !root.controller.loading
                        font.pixelSize: 28
                        font.letterSpacing: 8
                        color: AppTheme.txtPrimary
                        placeholderTextColor: AppTheme.txtTertiary
                        background: Rectangle {
                            implicitHeight: 56
                            radius: 8
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.bdrMedium
                        }
                        text: root.controller.code
                        onTextEdited: root.controller.code = text
                        onAccepted: root.controller.confirmDeletion()
                    }
                    DangerBox {
                        Layout.fillWidth: true
                        heading: "This action is irreversible."
                    }
                    DangerBox {
                        objectName: "deletionCodeError"
                        Layout.fillWidth: true
                        visible: root.controller.errorText.length > 0
                        heading: root.controller.errorText
                    }
                    CleanButton {
                        objectName: "confirmDeletionButton"
                        Layout.alignment: Qt.AlignHCenter
                        variant: CleanButtonVariant.Outline
                        text: "Confirm Deletion"
                        isLoading: root.controller.loading
                        enabled: !root.controller.loading
                        onClicked: root.controller.confirmDeletion()
                    }
                    TextActionButton {
                        objectName: "deletionGoBack"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Go Back"
                        enabled: !root.controller.loading
                        onClicked: root.controller.goBack()
                    }
                }
            }
        }
    }
}
