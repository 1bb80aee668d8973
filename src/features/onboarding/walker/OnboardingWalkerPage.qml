pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The onboarding hub: the current substep under the onboarding frame and its progress strip,
// the loading view while the walker works, and the error view with Retry. The page is never
// popped: a step back (the back control, the back keys, a pop) asks the walker to go back.
RoutedPage {
    id: root

    required property OnboardingWalkerController controller
    Component.onCompleted: root.controller.start()

    focus: true
    Keys.onBackPressed: RouterBridge.pop()
    Shortcut {
        // Not Escape: it would step back out of a half-typed answer.
        sequences: ["Alt+Left", "Back"]
        onActivated: RouterBridge.pop()
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.backEnabled
        backAction: () => root.controller.back()
        // The walker's own progress, handed on: the strip reads nothing itself, and shows
        // nothing until the first state is in (a total of 0).
        progressStrip: OnboardingProgressStrip {
            controller: root.controller.progressStrip
            hasProgress: true
            progressCompleted: root.controller.progressCompleted
            progressTotal: root.controller.progressTotal
        }
        ingestionStrip: IngestionProgressStrip {
            strip: root.controller.ingestion
        }

        Flickable {
            id: scroller
            objectName: "onboardingContentScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: contentColumn.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: contentColumn
                objectName: "onboardingContent"
                y: 24
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                Column {
                    objectName: "walkerLoading"
                    visible: root.controller.view === OnboardingWalkerController.Loading
                    width: parent.width
                    spacing: 20
                    topPadding: 48
                    OnboardingSkeleton {
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    OnboardingFlavorStrip {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 520
                        lineRotation: root.controller.flavorStrip
                        lines: root.controller.flavorLines
                        interval: 4000
                    }
                }

                Column {
                    objectName: "walkerError"
                    visible: root.controller.view === OnboardingWalkerController.Error
                    width: parent.width
                    padding: 24
                    Text {
                        objectName: "walkerErrorTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, 560)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.errorTitle
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 600, 0.2)
                        color: AppTheme.txtPrimary
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "walkerErrorMessage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, 560)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.errorMessage
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 400, 0.2)
                        color: AppTheme.txtTertiary
                    }
                    Item { width: 1; height: 20 }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        // The way back out of a walk that stopped: the step before this one.
                        PrimaryButton {
                            objectName: "walkerStuckBack"
                            visible: root.controller.stuck && root.controller.backEnabled
                            height: 44
                            borderRadius: 8
                            text: "Go back a step"
                            onClicked: root.controller.back()
                        }
                        TextActionButton {
                            objectName: "walkerRetry"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.controller.stuck ? "Try again" : "Retry"
                            onClicked: root.controller.retry()
                        }
                    }
                }

                Column {
                    id: substep
                    objectName: "walkerSubstep"
                    visible: root.controller.view === OnboardingWalkerController.Substep
                    width: parent.width
                    Text {
                        objectName: "walkerTitle"
                        visible: root.controller.title.length > 0
                        width: substep.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.title
                        textFormat: Text.PlainText
                        font: AppTheme.font(26, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Item { visible: root.controller.title.length > 0; width: 1; height: 8 }
                    Text {
                        objectName: "walkerDescription"
                        visible: root.controller.description.length > 0
                        width: substep.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.description
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0.2)
                        color: AppTheme.txtSecondary
                    }
                    Item { width: 1; height: root.controller.description.length > 0 ? 24 : 16 }

                    Item {
                        id: body
                        readonly property real bodyWidth: Math.min(substep.width, 680)
                        x: (substep.width - body.bodyWidth) / 2
                        width: body.bodyWidth
                        implicitHeight: Math.max(card.visible ? card.implicitHeight : 0,
                                                 banner.visible ? banner.implicitHeight : 0,
                                                 intro.visible ? intro.implicitHeight : 0,
                                                 skeleton.visible ? skeleton.implicitHeight : 0,
                                                 research.visible ? research.implicitHeight : 0,
                                                 review.visible ? review.implicitHeight : 0)
                        height: body.implicitHeight

                        // The card the substep renderer registry chose, over the state the controller
                        // holds for it; made afresh each time the substep shows.
                        Loader {
                            id: card
                            objectName: "substepCard"
                            readonly property bool wanted: root.controller.view === OnboardingWalkerController.Substep
                                                           && root.controller.body === OnboardingWalkerController.Card
                            property QtObject shownState: null
                            visible: card.wanted
                            width: body.width
                            function showCard() {
                                const next = card.wanted ? root.controller.cardState : null
                                if (card.shownState === next) return
                                card.shownState = next
                                if (next) card.setSource(root.controller.cardUrl, { cardState: next })
                                else card.source = ""
                            }
                            onWantedChanged: card.showCard()
                            Component.onCompleted: card.showCard()
                            Connections {
                                target: root.controller
                                function onChanged() { card.showCard() }
                            }
                        }

                        ResearchConfirmCard {
                            id: research
                            objectName: "walkerResearchCard"
                            visible: root.controller.body === OnboardingWalkerController.Research
                            width: body.width
                            cardState: root.controller.researchCard
                            flavorRotation: root.controller.researchFlavorStrip
                        }

                        CategoryReviewPanel {
                            id: review
                            objectName: "walkerCategoryReview"
                            visible: root.controller.body === OnboardingWalkerController.Review
                            width: body.width
                            panel: root.controller.reviewPanel
                        }

                        OnboardingSkeleton {
                            id: skeleton
                            visible: root.controller.body === OnboardingWalkerController.Skeleton
                            anchors.horizontalCenter: parent.horizontalCenter
                        }

                        Rectangle {
                            id: intro
                            objectName: "walkerIntroduction"
                            visible: root.controller.body === OnboardingWalkerController.Introduction
                            width: body.width
                            implicitHeight: introColumn.implicitHeight + 48
                            height: intro.implicitHeight
                            radius: 8
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            Column {
                                id: introColumn
                                x: 24
                                y: 24
                                width: intro.width - 48
                                Text {
                                    objectName: "walkerIntroTitle"
                                    width: introColumn.width
                                    wrapMode: Text.Wrap
                                    text: root.controller.introTitle
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 600, 0.2)
                                    color: AppTheme.txtPrimary
                                }
                                Item { width: 1; height: 8 }
                                Text {
                                    width: introColumn.width
                                    wrapMode: Text.Wrap
                                    text: "We've got the basics from your earlier selections. Tap below and we'll move on to what we've found about you."
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(14, 400, 0.2)
                                    color: AppTheme.txtSecondary
                                }
                                Item { width: 1; height: 24 }
                                PrimaryButton {
                                    objectName: "walkerIntroGo"
                                    anchors.right: introColumn.right
                                    height: 44
                                    borderRadius: 8
                                    text: "Let's go"
                                    onClicked: root.controller.completeIntroduction()
                                }
                            }
                        }

                        Rectangle {
                            id: banner
                            objectName: "walkerUnknownType"
                            visible: root.controller.body === OnboardingWalkerController.UnknownType
                            width: body.width
                            implicitHeight: bannerColumn.implicitHeight + 40
                            height: banner.implicitHeight
                            radius: 8
                            color: AppTheme.warmSurfaceClr
                            border.width: 1
                            border.color: AppTheme.warmBorderSubtleClr
                            Column {
                                id: bannerColumn
                                x: 20
                                y: 20
                                width: banner.width - 40
                                Text {
                                    width: bannerColumn.width
                                    text: "This step needs an update."
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(15, 600, 0.2)
                                    color: AppTheme.warmTextNearBlackClr
                                }
                                Item { width: 1; height: 4 }
                                Text {
                                    width: bannerColumn.width
                                    wrapMode: Text.Wrap
                                    text: "Skip it for now and carry on. Nothing important is lost."
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(14, 400, 0.2)
                                    color: AppTheme.warmTextBodyClr
                                }
                                Item { width: 1; height: 16 }
                                PrimaryButton {
                                    objectName: "walkerSkipUnknown"
                                    height: 44
                                    borderRadius: 8
                                    text: "Skip for now"
                                    onClicked: root.controller.skipUnknown()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
