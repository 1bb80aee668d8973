import QtQuick
import Morvane
import Morvane.Messaging
import Morvane.Chat

// One direct-message thread: the messages oldest first, the drafted replies where they were
// made, and the floating composer bound to the thread. Unbound: the view makes the empty
// state from this file in a context of its own.
RoutedPage {
    id: root
    objectName: "conversationMessagesPage"
    background: Rectangle { color: AppTheme.bg }
    title: root.controller.title
    // The wide desktop layout caps the column and keeps a fixed room under it; elsewhere the
    // room follows the floating composer once it has been measured.
    readonly property bool expanded: ShellNav.isExpanded(root.Window.window ? root.Window.window.width : root.width)

    // Made by the route over its arguments.
    required property DirectMessageThreadPage controller
    Connections {
        target: root.controller
        // The first load's rows have not been drawn yet, so they are laid out at the end straight
        // away: the newest message is in the first frame of the list, and the glide that follows
        // has only what the rows measured since to cover.
        function onScrollToEndRequested(firstLoad) {
            if (firstLoad) transcript.positionAtEnd()
            transcript.scrollToEnd()
        }
    }
    // Once the route change that resets the composer has passed.
    Timer {
        interval: 0
        running: true
        onTriggered: root.controller.start()
    }

    // The thread's own bar: back, the person's initial and name, and the channel.
    Rectangle {
        id: header
        objectName: "threadHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: AppTheme.bg
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: AppTheme.bdrMedium
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Item {
                objectName: "threadBack"
                width: 40
                height: 40
                Icon {
                    anchors.centerIn: parent
                    name: "arrowLeft"
                    size: 20
                    color: AppTheme.txtPrimary
                }
                TapHandler { onTapped: root.controller.back() }
            }
            Rectangle {
                width: 36
                height: 36
                radius: 18
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                Text {
                    objectName: "threadAvatar"
                    anchors.centerIn: parent
                    text: root.controller.avatarInitial
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 600)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "threadTitle"
                    text: root.controller.title
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 600)
                }
                Text {
                    objectName: "threadChannel"
                    text: root.controller.channelLabel
                    textFormat: Text.PlainText
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(12)
                }
            }
        }
    }

    ConversationView {
        id: transcript
        objectName: "threadConversationView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        source: root.controller.source
        maxContentWidth: root.expanded ? 920 : 0
        bottomPadding: root.expanded || FloatingComposerMetrics.height <= 0 ? 144 : FloatingComposerMetrics.height + 40
        emptyState: Component {
            Item {
                Text {
                    anchors.centerIn: parent
                    text: qsTr("No messages in this conversation")
                    textFormat: Text.PlainText
                    font: AppTheme.font(15)
                    color: AppTheme.txtSecondary
                }
            }
        }
        onRetryRequested: root.controller.retry()
    }
}
