// Qt 6.4 cannot instantiate bound components outside their creation context (the list's
// header and footer), so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// "My Broadcasts": the broadcasts the assistant sent for the user, a page of 20 at a time with
// the status filter, each card opening its saga. The controller decides everything; this file
// lays it out.
RoutedPage {
    id: root
    objectName: "broadcastActivityPage"
    required property BroadcastActivityController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("My Broadcasts")
        showBackButton: true

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 12
                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "broadcast.activity"
                    title: qsTr("Broadcasts I sent")
                    description: qsTr("Broadcasts I've initiated on your behalf. Each one fans out to multiple supporters, platforms, channels.")
                    example: qsTr("the rally invite I sent to 47 supporters last Friday.")
                }
                ElegantListControls {
                    objectName: "broadcastControls"
                    Layout.fillWidth: true
                    filters: [statusDropdown]
                    ListControlsDropdown {
                        id: statusDropdown
                        objectName: "broadcastStatusFilter"
                        label: root.controller.filterLabel
                        icon: root.controller.filterIcon
                        items: root.controller.filterOptions
                        onSelected: value => root.controller.setStatusFilter(String(value))
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "broadcastSkeleton"
                    visible: root.controller.view === PageView.Loading
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    Repeater {
                        model: 5
                        Rectangle {
                            required property int index
                            width: parent ? parent.width : 0
                            height: 112
                            radius: 12
                            color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                            Rectangle {
                                x: 16
                                y: 16
                                width: 28
                                height: 28
                                radius: 14
                                color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                            }
                            Column {
                                x: 56
                                y: 18
                                spacing: 10
                                Repeater {
                                    model: 3
                                    Rectangle {
                                        required property int index
                                        width: 220 - index * 50
                                        height: 10
                                        radius: 5
                                        color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                                    }
                                }
                            }
                        }
                    }
                }

                Column {
                    objectName: "broadcastError"
                    visible: root.controller.view === PageView.Error
                    anchors.centerIn: parent
                    spacing: 12
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "circleX"
                        size: 48
                        color: Qt.rgba(0.898, 0.243, 0.243, 0.5)
                    }
                    Text {
                        objectName: "broadcastErrorText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Something went wrong")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16, 600)
                    }
                    TextActionButton {
                        objectName: "broadcastRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Try Again")
                        onClicked: root.controller.refresh()
                    }
                }

                Column {
                    objectName: "broadcastEmpty"
                    visible: root.controller.view === PageView.Empty
                    anchors.centerIn: parent
                    spacing: 8
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "megaphone"
                        size: 48
                        color: AppTheme.txtTertiary
                        opacity: 0.6
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("No broadcast history yet")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16, 600)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Your broadcast history will appear here")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14)
                    }
                }

                ListView {
                    id: list
                    objectName: "broadcastList"
                    anchors.fill: parent
                    anchors.topMargin: 8
                    visible: root.controller.view === PageView.Ready
                    clip: true
                    spacing: 12
                    model: root.controller.sagas
                    onDragEnded: if (list.contentY < -72) root.controller.refresh()
                    footer: Item {
                        width: list.width
                        height: root.controller.hasMore ? 56 : 16
                        BusyIndicator {
                            objectName: "broadcastMoreRow"
                            anchors.centerIn: parent
                            visible: root.controller.hasMore
                            running: visible
                            width: 24
                            height: 24
                            // The trailing row in view asks for the next page; the controller
                            // asks once per page however often the row is made.
                            onVisibleChanged: if (visible) root.controller.loadMore()
                            Component.onCompleted: if (visible) root.controller.loadMore()
                        }
                    }
                    delegate: BroadcastSagaCard {
                        x: Math.max(16, (list.width - 760) / 2)
                        width: Math.min(760, list.width - 32)
                        onOpened: row => root.controller.open(row)
                    }
                }
            }
        }
    }
}
