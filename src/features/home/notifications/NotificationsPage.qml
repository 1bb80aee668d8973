// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "/notifications": the inbox, narrowed by type groups, marked read by tap or all at once.
RoutedPage {
    id: root
    objectName: "notificationsPage"
    background: Rectangle { color: AppTheme.bg }

    required property NotificationsPageController controller
    // The first fetch, once the page is up.
    Component.onCompleted: root.controller.fetch()

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "Notifications"
        showBackButton: true
        hideIntroHelp: true
        intro: Component {
            PageIntroCard {
                objectName: "introCard"
                pageKey: "notifications"
                eyebrow: "What are"
                title: "Notifications"
                description: "Everything I've flagged for you, in one inbox. Tap any row to act on it."
                example: "\u201CApproval requested for the Tuesday newsletter,\u201D or \u201CA reporter mentioned you on X.\u201D"
            }
        }
        actions: [filterAction, overflowAction]

        Item {
            anchors.fill: parent

            Column {
                objectName: "notificationsSkeleton"
                visible: controller.viewState === NotificationsPageController.Loading
                x: 20
                y: 16
                width: parent.width - 40
                spacing: 16
                Repeater {
                    model: 6
                    delegate: Row {
                        width: parent ? parent.width : 0
                        spacing: 16
                        ShimmerLoader { circle: true; blockHeight: 22 }
                        Column {
                            width: parent.width - 38
                            spacing: 8
                            ShimmerLoader { blockHeight: 14 }
                            ShimmerLoader { blockHeight: 12; blockWidth: 200 }
                        }
                    }
                }
            }

            ListView {
                id: list
                objectName: "notificationsList"
                anchors.fill: parent
                visible: controller.viewState === NotificationsPageController.List
                clip: true
                model: controller.notifications
                ScrollBar.vertical: ThinScrollBar {}
                delegate: CleanNotificationListItem {
                    required property int index
                    required property string notificationId
                    required title
                    required body
                    required time
                    required isRead
                    required property var notificationType
                    objectName: "notification_" + notificationId
                    width: ListView.view ? ListView.view.width : 0
                    type: notificationType
                    onTapped: controller.tapNotification(index)
                }
            }

            Column {
                objectName: "notificationsEmpty"
                visible: controller.viewState === NotificationsPageController.Empty
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 360)
                spacing: 12
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "bell"
                    size: 64
                    color: AppTheme.txtTertiary
                }
                Text {
                    objectName: "emptyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: controller.emptyTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(18, 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "emptyHint"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: controller.emptyHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14, 300)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }

    Component {
        id: filterAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: filterButton
                objectName: "notificationsFilter"
                anchors.fill: parent
                iconName: "sliders"
                iconSize: 20
                iconColor: controller.filterActive ? AppTheme.accent : AppTheme.txtPrimary
                tooltip: controller.filterTooltip
                onTapped: filterMenu.show()
            }
            Rectangle {
                objectName: "filterDot"
                visible: controller.filterActive
                width: 7
                height: 7
                radius: 3.5
                x: parent.width - width - 8
                y: 8
                color: AppTheme.accent
            }
            ElegantPopup {
                id: filterMenu
                objectName: "filterMenu"
                anchorItem: filterButton
                align: PopupAlign.End
                multiSelect: true
                items: controller.filterItems
                onSelected: value => controller.toggleTypeGroup(value)
            }
        }
    }

    Component {
        id: overflowAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: overflowButton
                objectName: "notificationsOverflow"
                anchors.fill: parent
                enabled: !controller.markingAll
                iconName: controller.markingAll ? "" : "moreVertical"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: "More"
                onTapped: overflowMenu.show()
            }
            CircularLoader {
                visible: controller.markingAll
                anchors.centerIn: parent
                size: 16
                strokeWidth: 2
            }
            ElegantPopup {
                id: overflowMenu
                objectName: "overflowMenu"
                anchorItem: overflowButton
                align: PopupAlign.End
                items: controller.overflowItems
                onSelected: value => {
                    if (value === NotificationsPageController.Help) scaffold.openIntroSheet()
                    else controller.markAllAsRead()
                }
            }
        }
    }
}
