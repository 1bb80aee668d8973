pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The team-invites step: the onboarding frame (back arrow until there is nothing to go back
// to, no ingestion strip) around the invites card, centred and at most 640 px wide.
RoutedPage {
    id: root

    required property TeamInvitesPageController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.backShown
        backAction: () => root.controller.goBack()
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "teamInvitesScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: card.implicitHeight + 80
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            TeamInvitesCard {
                id: card
                y: 40
                width: Math.min(scroller.width - 48, 640)
                x: (scroller.width - width) / 2
                height: card.implicitHeight
                cardState: root.controller.card
            }
        }
    }
}
