pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The outcomes the assistant offers to work on: tick them one by one or all at once with "Do it
// all for me", then continue. With nothing proposed the page skips by itself. No back arrow; the
// frame's skip action shows, the page itself offers no skip while it shows outcomes.
RoutedPage {
    id: root

    required property OnboardingAchievementController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "achievementScroll"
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
                    visible: root.controller.view === OnboardingAchievementController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "achievementError"
                    visible: root.controller.view === OnboardingAchievementController.Error
                    width: parent.width
                    heading: "We couldn't load the outcomes we'd pitch to you."
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }
                Column {
                    objectName: "achievementEmpty"
                    visible: root.controller.view === OnboardingAchievementController.Empty
                    width: parent.width
                    topPadding: 40
                    bottomPadding: 40
                    spacing: 8
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "I'll line up your outcomes as I get to know you."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Nothing to pick just yet. I'll keep learning from your accounts and the research, and surface outcomes on your dashboard as they take shape."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 300, 0)
                        color: AppTheme.txtTertiary
                    }
                    Item { width: 1; height: 12 }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        PrimaryButton {
                            objectName: "achievementEmptyContinue"
                            enabled: !root.controller.busy
                            text: root.controller.busy ? "Saving…" : "Continue"
                            onClicked: root.controller.skip()
                        }
                        TextActionButton {
                            objectName: "achievementTryAgain"
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: !root.controller.busy
                            text: "Try again"
                            onClicked: root.controller.retry()
                        }
                    }
                }
                Column {
                    id: list
                    objectName: "achievementList"
                    visible: root.controller.view === OnboardingAchievementController.List
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: list.width
                        title: "Pick what you want me to work on for you"
                        line: "Tick what you want off your plate. If it's all of it, tap \"Do it all for me\" up top."
                    }
                    Item { width: 1; height: 24 }
                    Text {
                        objectName: "achievementOpening"
                        visible: root.controller.openingLine.length > 0
                        width: list.width
                        bottomPadding: 12
                        wrapMode: Text.Wrap
                        text: root.controller.openingLine
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0)
                        color: AppTheme.txtSecondary
                    }
                    AchievementDoItAllRow {
                        objectName: "doItAllRow"
                        width: list.width
                        ticked: root.controller.doItAll
                        line: root.controller.doItAllLine
                        onToggledTo: value => root.controller.toggleDoItAll(value)
                    }
                    Item { width: 1; height: 12 }
                    Column {
                        width: list.width
                        spacing: 8
                        Repeater {
                            model: root.controller.rows.length
                            delegate: AchievementProposalRow {
                                id: outcome
                                required property int index
                                objectName: "outcomeRow_" + outcome.index
                                width: list.width
                                row: root.controller.rows[outcome.index] ?? ({})
                                onToggledTo: value => root.controller.toggleProposal(outcome.index, value)
                            }
                        }
                    }
                    Text {
                        objectName: "achievementFailure"
                        visible: root.controller.commitFailed
                        width: list.width
                        topPadding: 16
                        wrapMode: Text.Wrap
                        text: "Couldn't save your picks. Try again in a moment."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0)
                        color: AppTheme.schemeError
                    }
                    Item { width: 1; height: 24 }
                    AchievementContinueFooter {
                        objectName: "achievementFooter"
                        width: list.width
                        canContinue: root.controller.canContinue
                        busy: root.controller.busy
                        onContinueClicked: root.controller.continueOnboarding()
                    }
                }
            }
        }
    }
}
