import QtQuick
import Morvane

// "Awaiting your approval": everything but broadcast posts, in the view the route's "lens" names.
RoutedPage {
    id: root
    objectName: "approvalsPage"
    background: Rectangle { color: AppTheme.bg }

    InboxQueuePage {
        id: inboxModel
        objectName: "approvalsModel"
        page: InboxQueuePage.Approvals
        routeArguments: root.routeArguments
    }
    InboxQueueContent {
        anchors.fill: parent
        pageModel: inboxModel
        // Unbound and self-contained: the page frame makes it in its own context.
        intro: Component { InboxIntroCard { page: InboxQueuePage.Approvals } }
    }
}
