// The intro is a component that the page frame makes in its own context; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.PendingActions

// "Requests to amplify": teammates' broadcast posts waiting to be shared from the leader's accounts.
RoutedPage {
    id: root
    objectName: "amplifyPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route.
    required property InboxQueuePage controller

    InboxQueueContent {
        anchors.fill: parent
        pageModel: root.controller
        intro: Component { InboxIntroCard { pageModel: root.controller } }
    }
}
