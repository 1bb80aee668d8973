// qmllint disable unqualified
// Its components are made by the kit's views of other files; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound.
import QtQuick
import Morvane
import Morvane.Chat

// The chats list ("/content"): the user's conversations in the server's order, 20 a page,
// the next page once the list is scrolled past 80 %; a row opens its conversation above the
// list, so back returns here.
RoutedPage {
    id: root
    objectName: "contentPage"
    background: Rectangle { color: AppTheme.bg }
    // Made by the route.
    required property ChatsListController controller

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Content")
        showBackButton: true
        fullWidth: true

        PaginatedListView {
            id: list
            objectName: "chatsList"
            anchors.fill: parent
            controller: root.controller.list
            verticalPadding: 8
            horizontalPadding: 0
            skeletonCount: 5
            loadingItem: ShimmerListItem { lineCount: 2 }
            onReconnectRequested: RouterBridge.go("/settings")
            onSignInRequested: RouterBridge.go("/login")
            delegate: CleanChatListItem {
                required property string conversationId
                required title
                required preview
                required iconAsset
                required updatedAt
                objectName: "conversationCard"
                width: list.rowWidth
                onTapped: RouterBridge.push(root.controller.conversationRoute(conversationId))
            }
            emptyView: Item {
                objectName: "chatsEmpty"
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 64
                    spacing: 0
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "messageSquare"
                        size: 64
                        color: Qt.rgba(AppTheme.txtTertiary.r, AppTheme.txtTertiary.g, AppTheme.txtTertiary.b, 0.5)
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("No conversations yet")
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 600)
                        color: AppTheme.txtSecondary
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Start a new conversation to see it here")
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 300)
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
}
