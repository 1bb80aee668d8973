import QtQuick
import Morvane

// "Requests to amplify": teammates' broadcast posts waiting to be shared from the leader's accounts.
RoutedPage {
    id: root
    objectName: "amplifyPage"
    background: Rectangle { color: AppTheme.bg }

    InboxQueuePage {
        id: inboxModel
        objectName: "amplifyModel"
        page: InboxQueuePage.Amplify
    }
    InboxQueueContent {
        anchors.fill: parent
        pageModel: inboxModel
        // Unbound and self-contained: the page frame makes it in its own context.
        intro: Component { InboxIntroCard { page: InboxQueuePage.Amplify } }
    }
}
