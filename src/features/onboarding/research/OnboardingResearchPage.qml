pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// What the service found out about the user, to correct before the rest of the walk builds on
// it: one card per research piece (filled in as the server generates it), the places the user
// operates and the competitors it proposes, a free-text box with dictation, and "Continue". The
// controller decides what shows: the skeleton, the start-up error, the identity gate or the
// research body.
RoutedPage {
    id: root

    required property OnboardingResearchController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        progressStrip: OnboardingProgressStrip {
            controller: root.controller.progressStrip
            hasProgress: root.controller.progressKnown
            progressCompleted: root.controller.progressCompleted
            progressTotal: root.controller.progressTotal
            hint: root.controller.hookText
        }
        ingestionStrip: IngestionProgressStrip {
            strip: root.controller.ingestion
        }

        Flickable {
            id: scroller
            objectName: "researchScroll"
            anchors.fill: parent
            // The notice sits below the scroll area, never over the page's actions.
            anchors.bottomMargin: notice.visible ? notice.height + 2 * notice.anchors.bottomMargin : 0
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2
                spacing: 20

                // Start-up.
                Column {
                    visible: root.controller.view === OnboardingResearchController.Loading
                    width: parent.width
                    spacing: 16
                    OnboardingSkeleton {
                        objectName: "researchSkeleton"
                        width: parent.width
                        height: parent.visible ? implicitHeight : 0
                    }
                    OnboardingFlavorStrip {
                        anchors.horizontalCenter: parent.horizontalCenter
                        roleId: root.controller.roleId
                        lines: root.controller.flavorLines
                        lineRotation: root.controller.flavorStrip
                        interval: 4000
                    }
                }

                // The start-up error.
                Column {
                    objectName: "researchInitError"
                    visible: root.controller.view === OnboardingResearchController.InitError
                    width: parent.width
                    topPadding: 40
                    bottomPadding: 40
                    spacing: 8
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "We couldn't load your research yet."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "researchInitErrorText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        text: root.controller.initErrorText
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 300, 0)
                        color: AppTheme.txtTertiary
                    }
                    Item { width: 1; height: 12 }
                    PrimaryButton {
                        objectName: "researchInitRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: root.controller.retryStartup()
                    }
                }

                // The identity gate. Made with the page (a bound component loaded into the frame's
                // content would be refused), adopted once; the page hands it the hint when read.
                IdentityVerifyCard {
                    id: gateCard
                    objectName: "researchIdentityCard"
                    controller: root.controller.identityCard
                    visible: root.controller.view === OnboardingResearchController.Identity
                    width: parent.width
                    title: "Before I look you up"
                    subtitle: "I'm about to research this person. Make sure I have the right one."
                    Component.onCompleted: root.controller.adoptIdentityCard()
                    onConfirmed: root.controller.confirmIdentity()
                }

                ResearchChoiceCard {
                    visible: root.controller.view === OnboardingResearchController.Choice
                    width: parent.width
                    onAutomaticChosen: root.controller.startAutoResearch()
                    onSelfChosen: root.controller.tellMyself()
                }

                // The research body.
                Column {
                    id: body
                    objectName: "researchBody"
                    visible: root.controller.view === OnboardingResearchController.Body
                    width: parent.width
                    spacing: 20

                    Column {
                        width: parent.width
                        spacing: 4
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Here's your playbook so far"
                            textFormat: Text.PlainText
                            font: AppTheme.font(20, 600, 0)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "This is the business playbook the engine will run on, and it's being built as we read up on you. Open a part below, skim it, fix anything wrong, and add what we missed."
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 300, 0)
                            color: AppTheme.txtSecondary
                        }
                    }
                    Text {
                        id: summaryLine
                        objectName: "researchSummary"
                        visible: root.controller.summary.length > 0
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.controller.summary
                        textFormat: Text.PlainText
                        font: summaryLine.italicFont
                        readonly property font italicFont: {
                            const f = AppTheme.font(14, 400, 0)
                            f.italic = true
                            return f
                        }
                        color: AppTheme.txtSecondary
                    }
                    OperatesCandidatesCard {
                        visible: root.controller.candidatesCardShown
                        width: parent.width
                        card: root.controller.candidatesCard
                    }
                    Repeater {
                        model: root.controller.pieces
                        delegate: Item {
                            id: piece
                            required property string pieceId
                            required property string title
                            required property string description
                            required property int load
                            required property string stateLabel
                            required property int stateTone
                            required property string explanation
                            required property string message
                            required property SectionTextHolder holder
                            required property bool looksRight
                            required property bool needsChoice
                            required property bool approved
                            required property bool skipped
                            required property bool mayRetry
                            required property int locked
                            required property string lockedLabel
                            readonly property bool isLocked: piece.locked !== ResearchPiece.None
                            objectName: "researchPiece_" + piece.pieceId
                            width: body.width
                            height: piece.isLocked ? lockedRow.implicitHeight : card.implicitHeight

                            ResearchCompactPieceRow {
                                id: lockedRow
                                objectName: "lockedRow"
                                visible: piece.isLocked
                                width: piece.width
                                title: piece.title
                                status: piece.lockedLabel
                                skipped: piece.locked === ResearchPiece.Skipped
                                onTapped: root.controller.reopenLocked(piece.pieceId)
                            }
                            ResearchSectionCard {
                                id: card
                                objectName: "sectionCard"
                                visible: !piece.isLocked
                                width: piece.width
                                pieceId: piece.pieceId
                                pieceTitle: piece.title
                                description: piece.description
                                load: piece.load
                                stateLabel: piece.stateLabel
                                stateTone: piece.stateTone
                                explanation: piece.explanation
                                message: piece.message
                                holder: piece.holder
                                looksRight: piece.looksRight
                                needsChoice: piece.needsChoice
                                approved: piece.approved
                                skipped: piece.skipped
                                mayRetry: piece.mayRetry
                                onApproveRequested: root.controller.approve(piece.pieceId)
                                onTitleTapped: wants => root.controller.titleTapped(piece.pieceId, wants)
                                onAnswerRequested: root.controller.answer(piece.pieceId)
                                onRetryRequested: root.controller.retry(piece.pieceId)
                                onSkipRequested: root.controller.skip(piece.pieceId)
                            }
                        }
                    }
                    ResearchChapterAccordion {
                        objectName: "operatesChapter"
                        visible: root.controller.operatesShown
                        width: parent.width
                        title: "Where you operate"
                        done: root.controller.operatesDone
                        forceOpen: root.controller.operatesForcedOpen
                        doneLabel: root.controller.operatesDoneLabel
                        onReopenRequested: root.controller.reopenOperates()
                        ResearchOperatesChapter {
                            width: parent ? parent.width : 0
                            controller: root.controller
                        }
                    }
                    ResearchChapterAccordion {
                        objectName: "competitorsChapter"
                        visible: root.controller.competitorsShown
                        width: parent.width
                        title: "Who you compete with"
                        done: root.controller.competitorsDone
                        forceOpen: root.controller.competitorsForcedOpen
                        doneLabel: "Looks right"
                        onReopenRequested: root.controller.reopenCompetitors()
                        ResearchCompetitorsChapter {
                            width: parent ? parent.width : 0
                            cards: root.controller.competitorCards
                            notices: root.controller.outcomeNotices
                            saving: root.controller.competitorsCommitting
                            failed: root.controller.competitorsFailed
                            onToggleRequested: id => root.controller.toggleCompetitor(id)
                            onApproveRequested: root.controller.approveCompetitors()
                        }
                    }
                    ResearchSharedTextbox {
                        width: parent.width
                        holder: root.controller.freeText
                        micState: root.controller.micState
                        onMicTapped: root.controller.toggleMic()
                    }
                    // Continue at the right, what keeps it from going beside it: a line that
                    // comes never moves the button under the pointer.
                    Item {
                        width: parent.width
                        height: Math.max(continueButton.height, continueMessages.y + continueMessages.implicitHeight)
                        Column {
                            id: continueMessages
                            anchors.left: parent.left
                            anchors.right: continueButton.left
                            anchors.rightMargin: 16
                            y: 12
                            spacing: 4
                            Text {
                                objectName: "researchContinueHint"
                                visible: root.controller.continueHint.length > 0
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                wrapMode: Text.Wrap
                                text: root.controller.continueHint
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 600, 0)
                                color: AppTheme.schemeError
                            }
                            Text {
                                objectName: "researchContinueError"
                                visible: root.controller.continueError.length > 0
                                width: parent.width
                                horizontalAlignment: Text.AlignRight
                                wrapMode: Text.Wrap
                                text: root.controller.continueError
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 300, 0)
                                color: AppTheme.schemeError
                            }
                        }
                        PrimaryButton {
                            id: continueButton
                            objectName: "researchContinue"
                            anchors.right: parent.right
                            text: root.controller.continueLabel
                            enabled: !root.controller.continueBusy
                            onClicked: root.controller.continueOnboarding()
                        }
                    }
                }
            }
        }

        // The auto-skip notice: it stays until dismissed or answered, under the scroll area.
        Rectangle {
            id: notice
            objectName: "researchAutoSkipNotice"
            visible: root.controller.noticeText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: Math.min(parent.width - 48, 560)
            height: noticeRow.implicitHeight + 24
            radius: 8
            color: AppTheme.isDark ? AppTheme.bgTertiary : AppTheme.txtPrimary
            Row {
                id: noticeRow
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8
                Text {
                    width: parent.width - tellMe.width - dismiss.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: root.controller.noticeText
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400, 0)
                    color: AppTheme.isDark ? AppTheme.txtPrimary : AppTheme.bg
                }
                TextActionButton {
                    id: tellMe
                    objectName: "researchTellMe"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Tell me"
                    textColor: AppTheme.accent
                    onClicked: root.controller.answerNotice()
                }
                TextActionButton {
                    id: dismiss
                    objectName: "researchNoticeDismiss"
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalPadding: 8
                    iconName: "close"
                    textColor: AppTheme.isDark ? AppTheme.txtSecondary : AppTheme.bg
                    onClicked: root.controller.dismissNotice()
                }
            }
        }
    }
}
