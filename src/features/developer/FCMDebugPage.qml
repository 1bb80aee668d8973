pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Developer

// "/debug/fcm": the push chain's diagnostics for developers, on a plain page with its own top
// bar. Every result is a line in the log at the bottom; the controller decides all of them.
RoutedPage {
    id: root
    objectName: "fcmDebugPage"
    required property FcmDebugController controller
    background: Rectangle { color: AppTheme.bg }

    Component.onCompleted: root.controller.start()

    component ActionButton: CleanButton {
        variant: CleanButtonVariant.Outline
        horizontalPadding: 14
        verticalPadding: 10
    }
    component CardTitle: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font: AppTheme.font(17, 700)
        color: AppTheme.txtPrimary
    }

    Connections {
        target: root.controller
        function onScrollToEndRequested() {
            if (!logList.visible || logList.contentHeight <= logList.height) return
            scrollToEnd.to = logList.contentHeight - logList.height + logList.originY
            scrollToEnd.restart()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "fcmTopBar"
            Layout.fillWidth: true
            implicitHeight: 56
            color: AppTheme.bgCard
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 4
                ShellIconButton {
                    objectName: "fcmBack"
                    iconName: "arrowLeft"
                    tooltip: "Back"
                    onTapped: root.controller.back()
                }
                Text {
                    Layout.fillWidth: true
                    leftPadding: 8
                    text: "FCM Debug"
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 600)
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "fcmRerun"
                    iconName: "refresh"
                    tooltip: "Run diagnostics again"
                    enabled: !root.controller.busy
                    onTapped: root.controller.runInitialDiagnostics()
                }
                ShellIconButton {
                    objectName: "fcmDashboard"
                    iconName: "layoutGrid"
                    tooltip: "Dashboard"
                    onTapped: root.controller.goHome()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.bdrLight
            }
        }

        Flickable {
            id: flick
            objectName: "fcmScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 16

                ElegantCard {
                    objectName: "fcmActionsCard"
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 12
                    CardTitle { text: "FCM Actions" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        ActionButton {
                            objectName: "fcmRegister"
                            text: "Register Device"
                            enabled: !root.controller.busy
                            onClicked: root.controller.registerDevice()
                        }
                        ActionButton {
                            objectName: "fcmVerify"
                            text: "Verify Server Credentials"
                            enabled: !root.controller.busy
                            onClicked: root.controller.verifyServerCredentials()
                        }
                        ActionButton {
                            objectName: "fcmPermissions"
                            text: "Request Permissions"
                            enabled: !root.controller.busy
                            onClicked: root.controller.requestPermissions()
                        }
                        ActionButton {
                            objectName: "fcmSendTest"
                            text: "Send Test Notification"
                            enabled: !root.controller.busy
                            onClicked: root.controller.sendTestNotification()
                        }
                    }
                }

                ElegantCard {
                    objectName: "fcmTesterCard"
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 12
                    CardTitle { text: "Notification Payload Tester" }
                    Text {
                        Layout.fillWidth: true
                        text: "Test different notification types locally:"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: root.controller.notificationTypes
                            ActionButton {
                                required property string modelData
                                required property int index
                                objectName: "fcmType-" + modelData
                                text: modelData
                                horizontalPadding: 10
                                verticalPadding: 8
                                onClicked: root.controller.testNotificationType(index)
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "fcmFailedCard"
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        CardTitle { text: "Failed Notifications" }
                        ActionButton {
                            objectName: "fcmClearHistory"
                            text: "Clear History"
                            enabled: !root.controller.busy
                            onClicked: root.controller.clearFailedNotifications()
                        }
                    }
                    Text {
                        objectName: "fcmNoFailed"
                        Layout.fillWidth: true
                        visible: !root.controller.hasFailedNotifications
                        text: "No failed notifications recorded"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                    ListView {
                        objectName: "fcmFailedList"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 200
                        visible: root.controller.hasFailedNotifications
                        clip: true
                        spacing: 8
                        model: root.controller.failedNotifications
                        delegate: Rectangle {
                            id: failedCard
                            required property string title
                            required property string body
                            required property string error
                            required property string time
                            required property string messageId
                            required property int index
                            objectName: "fcmFailed-" + index
                            width: ListView.view ? ListView.view.width : 0
                            implicitHeight: failedColumn.implicitHeight + 24
                            radius: 8
                            color: AppTheme.errorBg
                            border.width: 1
                            border.color: AppTheme.withOpacity(AppTheme.schemeError, 0.25)
                            ColumnLayout {
                                id: failedColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 2
                                Text {
                                    objectName: "fcmFailedTitle"
                                    Layout.fillWidth: true
                                    text: failedCard.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(14, 600)
                                    color: AppTheme.txtPrimary
                                }
                                Text {
                                    objectName: "fcmFailedBody"
                                    Layout.fillWidth: true
                                    text: failedCard.body
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(13)
                                    color: AppTheme.txtSecondary
                                }
                                Text {
                                    objectName: "fcmFailedError"
                                    Layout.fillWidth: true
                                    text: failedCard.error
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(12)
                                    color: AppTheme.schemeError
                                }
                                Text {
                                    objectName: "fcmFailedTime"
                                    text: failedCard.time
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12)
                                    color: AppTheme.txtTertiary
                                }
                                Text {
                                    objectName: "fcmFailedId"
                                    text: failedCard.messageId
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12)
                                    color: AppTheme.txtTertiary
                                }
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "fcmLogsCard"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 300
                    padding: 16
                    spacing: 12
                    CardTitle { text: "Diagnostic Logs" }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: 6
                        color: AppTheme.black
                        ListView {
                            id: logList
                            objectName: "fcmLogList"
                            anchors.fill: parent
                            anchors.margins: 8
                            clip: true
                            model: root.controller.logLines
                            boundsBehavior: Flickable.StopAtBounds
                            delegate: Text {
                                required property string line
                                width: ListView.view ? ListView.view.width : 0
                                text: line
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.family: "monospace"
                                font.pixelSize: 12
                                color: AppTheme.white
                            }
                            NumberAnimation {
                                id: scrollToEnd
                                target: logList
                                property: "contentY"
                                duration: 300
                                easing.type: Easing.OutQuad
                            }
                        }
                    }
                }
            }
        }
    }
}
