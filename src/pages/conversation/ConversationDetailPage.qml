pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One conversation with the assistant ("/conversation/<id>", or "/conversation/new" with
// an optional hand-off): the chat view, capped at 920 px on a wide window. A new id builds a
// new page, so one chat view serves one conversation.
RoutedPage {
    id: root
    objectName: "conversationDetailPage"
    background: Rectangle { color: AppTheme.bg }

    ChatView {
        objectName: "conversationChatView"
        anchors.fill: parent
        routeArguments: root.routeArguments
        maxContentWidth: ShellNav.isExpanded(root.width) ? 920 : 0
    }
}
