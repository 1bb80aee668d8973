pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The competitors research proposed: tick the ones to keep an eye on, then continue or skip. No
// back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    required property OnboardingCompetitorsController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip {
            controller: root.controller.progressStrip
            hasProgress: root.controller.progressKnown
            progressCompleted: root.controller.progressCompleted
            progressTotal: root.controller.progressTotal
        }

        Flickable {
            id: scroller
            objectName: "competitorsScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 24
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                OnboardingSkeleton {
                    visible: root.controller.view === OnboardingCompetitorsController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "competitorsError"
                    visible: root.controller.view === OnboardingCompetitorsController.Error
                    width: parent.width
                    heading: "We couldn't load your competitors yet."
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }
                ProposalEmptyView {
                    objectName: "competitorsEmpty"
                    visible: root.controller.view === OnboardingCompetitorsController.Empty
                    width: parent.width
                    title: "We didn't find any competitors to suggest yet."
                    line: "You can always add some to keep an eye on later."
                    continueEnabled: !root.controller.busy
                    onContinueClicked: root.controller.skip()
                }
                Column {
                    id: list
                    objectName: "competitorsList"
                    visible: root.controller.view === OnboardingCompetitorsController.List
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: list.width
                        title: root.controller.title
                        line: "We found these while researching your business. Keep the ones you want us to watch for you."
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: list.width
                        spacing: 8
                        Repeater {
                            model: root.controller.cards.length
                            delegate: ResearchCompetitorCard {
                                id: competitor
                                required property int index
                                objectName: "competitorCard_" + competitor.index
                                width: list.width
                                card: root.controller.cards[competitor.index] ?? ({})
                                onToggled: root.controller.toggleProposal(competitor.card.id)
                            }
                        }
                    }
                    Item { width: 1; height: 24 }
                    SubjectsContinueFooter {
                        objectName: "competitorsFooter"
                        width: list.width
                        canContinue: root.controller.canContinue
                        busy: root.controller.busy
                        onContinueClicked: root.controller.continueOnboarding()
                        onSkipClicked: root.controller.skip()
                    }
                }
            }
        }
    }
}
