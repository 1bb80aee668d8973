pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Messaging

// Above the rows: the intro card, the line, the filter bar and what the list area shows when
// it has no rows.
Column {
    id: root
    required property MessagingInboxController controller
    spacing: 12
    topPadding: 16
    bottomPadding: 8
    PageIntroCard {
        width: parent.width
        pageKey: "messaging"
        eyebrow: qsTr("Where are your")
        title: qsTr("Messages")
        description: qsTr("DMs, WhatsApp, email — everything one-to-one in one place.")
        example: qsTr("the 14 messages waiting for a reply from your supporter base.")
    }
    Text {
        x: 16
        width: parent.width - 32
        text: qsTr("Direct messages across your connected accounts")
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
        font: AppTheme.font(14)
    }
    ElegantListControls {
        objectName: "inboxControls"
        width: parent.width
        filters: [
            ListControlsDropdown {
                label: root.controller.platformLabel
                items: root.controller.platformOptions
                multiSelect: true
                onSelected: value => root.controller.togglePlatform(String(value))
            },
            ListControlsDropdown {
                label: root.controller.accountLabel
                items: root.controller.accountOptions
                multiSelect: true
                onSelected: value => root.controller.toggleAccount(String(value))
            }
        ]
    }
    InboxSkeletonRows {
        objectName: "conversationsSkeleton"
        visible: root.controller.listState === MessagingInboxController.Skeleton
        x: 16
        width: parent.width - 32
    }
    InboxNotice {
        objectName: "comingSoon"
        visible: root.controller.listState === MessagingInboxController.ComingSoon
        width: parent.width
        text: root.controller.comingSoonText
    }
    InboxNotice {
        objectName: "noConversations"
        visible: root.controller.listState === MessagingInboxController.Empty
        width: parent.width
        text: qsTr("No conversations yet")
    }
}
