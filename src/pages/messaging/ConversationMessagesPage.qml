import QtQuick
import Morvane

// One direct-message thread: the messages oldest first, the drafted replies where they were
// made, and the floating composer bound to the thread. Unbound: the view makes the empty
// state from this file in a context of its own.
RoutedPage {
    id: root
    objectName: "conversationMessagesPage"
    background: Rectangle { color: AppTheme.bg }
    title: thread.title

    DirectMessageThreadPage {
        id: thread
        routeArguments: root.routeArguments
    }
    // Once the route change that resets the composer has passed.
    Timer {
        interval: 0
        running: true
        onTriggered: thread.start()
    }

    ConversationView {
        objectName: "threadConversationView"
        anchors.fill: parent
        source: thread.source
        maxContentWidth: 920
        emptyState: Component {
            Item {
                Text {
                    anchors.centerIn: parent
                    text: qsTr("No messages in this conversation yet.")
                    textFormat: Text.PlainText
                    font: AppTheme.font(15)
                    color: AppTheme.txtSecondary
                }
            }
        }
        onRetryRequested: thread.retry()
    }
}
