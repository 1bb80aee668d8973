// The intro is a component that the page frame makes in its own context; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.PendingActions

// "Awaiting your approval": everything but broadcast posts, in the view the route's "lens" names.
RoutedPage {
    id: root
    objectName: "approvalsPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, on the view the location names.
    required property InboxQueuePage controller

    InboxQueueContent {
        anchors.fill: parent
        pageModel: root.controller
        intro: Component { InboxIntroCard { pageModel: root.controller } }
    }
}
