pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The competitors research proposed: tick the ones to keep an eye on, then continue or skip. No
// back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    OnboardingCompetitorsController {
        id: controller
        objectName: "onboardingCompetitorsController"
    }
    Component.onCompleted: controller.start()

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip {
            hasProgress: controller.progressKnown
            progressCompleted: controller.progressCompleted
            progressTotal: controller.progressTotal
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
                    visible: controller.view === OnboardingCompetitorsController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "competitorsError"
                    visible: controller.view === OnboardingCompetitorsController.Error
                    width: parent.width
                    heading: "We couldn't load your competitors yet."
                    errorText: controller.errorText
                    onRetryClicked: controller.retry()
                }
                ProposalEmptyView {
                    objectName: "competitorsEmpty"
                    visible: controller.view === OnboardingCompetitorsController.Empty
                    width: parent.width
                    title: "We didn't find any competitors to suggest yet."
                    line: "You can always add some to keep an eye on later."
                    continueEnabled: !controller.busy
                    onContinueClicked: controller.skip()
                }
                Column {
                    id: list
                    objectName: "competitorsList"
                    visible: controller.view === OnboardingCompetitorsController.List
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: list.width
                        title: controller.title
                        line: "We found these while researching your business. Keep the ones you want us to watch for you."
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: list.width
                        spacing: 8
                        Repeater {
                            model: controller.cards.length
                            delegate: ResearchCompetitorCard {
                                id: competitor
                                required property int index
                                objectName: "competitorCard_" + competitor.index
                                width: list.width
                                card: controller.cards[competitor.index] ?? ({})
                                onToggled: controller.toggleProposal(competitor.card.id)
                            }
                        }
                    }
                    Item { width: 1; height: 24 }
                    SubjectsContinueFooter {
                        objectName: "competitorsFooter"
                        width: list.width
                        canContinue: controller.canContinue
                        busy: controller.busy
                        onContinueClicked: controller.continueOnboarding()
                        onSkipClicked: controller.skip()
                    }
                }
            }
        }
    }
}
