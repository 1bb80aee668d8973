pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/support-join/<card id>": the public page where a person pledges support to a card's leader.
RoutedPage {
    id: root
    objectName: "supportJoinPage"
    required property SupportJoinController controller
    background: Rectangle { color: AppTheme.bg }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 8
            spacing: 8
            ShellIconButton {
                objectName: "joinBack"
                width: 40; height: 40
                iconName: "arrowLeft"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                onTapped: root.controller.leave()
            }
            Text {
                text: qsTr("Support Leader")
                font: AppTheme.font(18, 700)
                color: AppTheme.txtPrimary
            }
            Item { Layout.fillWidth: true }
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                switch (root.controller.state) {
                case SupportJoinController.Loading: return spinner
                case SupportJoinController.Error: return errorState
                case SupportJoinController.Pledged: return success
                default: return form
                }
            }
        }
    }

    Component {
        id: spinner
        Item {
            CircularLoader { anchors.centerIn: parent; objectName: "joinLoading" }
        }
    }

    Component {
        id: errorState
        Item {
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 14
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 44; color: AppTheme.criticalRed }
                Text {
                    objectName: "joinError"
                    Layout.fillWidth: true
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: AppTheme.font(15, 500)
                    color: AppTheme.txtPrimary
                }
                PrimaryButton {
                    objectName: "joinRetry"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Try Again")
                    onClicked: root.controller.load()
                }
            }
        }
    }

    Component {
        id: form
        Flickable {
            contentHeight: formColumn.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: formColumn
                x: (parent.width - width) / 2
                y: 24
                width: Math.min(parent.width - 48, 520)
                spacing: 20
                ElegantCard {
                    Layout.fillWidth: true
                    elevation: ElegantElevation.Lifted
                    radius: 16
                    padding: 24
                    ColumnLayout {
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            width: 96; height: 96; radius: 48
                            color: AppTheme.withOpacity(AppTheme.accent, 0.15)
                            clip: true
                            Text {
                                objectName: "joinInitial"
                                anchors.centerIn: parent
                                visible: !root.controller.hasAvatar
                                text: root.controller.avatarInitial
                                textFormat: Text.PlainText
                                font: AppTheme.font(36, 700)
                                color: AppTheme.accent
                            }
                            Image {
                                anchors.fill: parent
                                visible: root.controller.hasAvatar
                                source: root.controller.avatarUrl
                                fillMode: Image.PreserveAspectCrop
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            objectName: "joinLeaderName"
                            text: root.controller.leaderName
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            font: AppTheme.font(22, 700)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: root.controller.leaderIntroduction
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font: AppTheme.font(14)
                            color: AppTheme.txtSecondary
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 48
                            radius: 10
                            color: AppTheme.bgSecondary
                            Text {
                                anchors.centerIn: parent
                                text: qsTr("Show your support for this leader")
                                font: AppTheme.font(14, 500)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
                CleanButton {
                    objectName: "pledgeButton"
                    Layout.fillWidth: true
                    visible: root.controller.mayPledge
                    text: qsTr("Pledge My Support")
                    isLoading: root.controller.submitting
                    enabled: !root.controller.submitting
                    onClicked: root.controller.pledge()
                }
            }
        }
    }

    Component {
        id: success
        Item {
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 460)
                spacing: 14
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 88; height: 88; radius: 44
                    color: AppTheme.withOpacity(AppTheme.successClr, 0.15)
                    Icon { anchors.centerIn: parent; name: "circleCheck"; size: 44; color: AppTheme.successClr }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Successfully Confirmed!")
                    font: AppTheme.font(22, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "joinSuccessText"
                    Layout.fillWidth: true
                    text: root.controller.successText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: AppTheme.font(15)
                    color: AppTheme.txtSecondary
                }
                CleanButton {
                    objectName: "officeBotButton"
                    Layout.fillWidth: true
                    text: qsTr("Register as Office Bot")
                    variant: CleanButtonVariant.Outline
                    enabled: !root.controller.submitting && root.controller.mayPledge
                    onClicked: root.controller.registerOfficeBot()
                }
                CleanButton {
                    objectName: "goHomeButton"
                    Layout.fillWidth: true
                    text: qsTr("Go to Home")
                    onClicked: root.controller.goHome()
                }
            }
        }
    }
}
