pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One strategy per goal: the header (greeting, "n of m planned", the goal dots and the active
// goal, or its one-line form), the active goal's session (its planning chat, or what its state
// calls for) and "Continue" once every goal is ratified or skipped. No back arrow.
RoutedPage {
    id: root

    required property OnboardingStrategizeController controller
    Connections {
        target: root.controller
        function onSkipConfirmationRequested() { skipConfirm.open() }
    }
    Component.onCompleted: root.controller.start()

    readonly property bool wide: (root.Window.window ? root.Window.window.width : root.width) >= 840
    readonly property GoalSessionController session: root.controller.activeSession

    component ShimmerBar: StrategizePulse {
        radius: 8
    }
    component BodyMessage: Column {
        id: message
        property string text
        property color textColor: AppTheme.txtSecondary
        property string actionText
        property string actionName: "bodyAction"
        signal actionClicked()
        spacing: 12
        topPadding: 24
        Text {
            objectName: "bodyText"
            width: message.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: message.text
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: message.textColor
        }
        PrimaryButton {
            objectName: message.actionName
            anchors.horizontalCenter: parent.horizontalCenter
            visible: message.actionText.length > 0
            text: message.actionText
            onClicked: message.actionClicked()
        }
    }

    OnboardingChromeShell {
        id: shell
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        OnboardingSkeleton {
            visible: root.controller.view === OnboardingStrategizeController.Skeleton
            anchors.fill: parent
            anchors.margins: 24
        }
        BodyMessage {
            objectName: "strategizeLoadError"
            visible: root.controller.view === OnboardingStrategizeController.LoadError
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            text: "Could not load your goals. Please try again."
            actionText: "Retry"
            actionName: "strategizeRetry"
            onActionClicked: root.controller.retry()
        }

        ColumnLayout {
            id: page
            objectName: "strategizeBody"
            visible: root.controller.view === OnboardingStrategizeController.Ready
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            spacing: 12

            // The header's two forms cross-fade (200 ms).
            Item {
                objectName: "strategizeHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: root.controller.headerCollapsed ? collapsed.implicitHeight : expanded.implicitHeight
                Behavior on Layout.preferredHeight { NumberAnimation { duration: 200 } }
                clip: true

                ColumnLayout {
                    id: expanded
                    objectName: "headerExpanded"
                    width: parent.width
                    spacing: 12
                    opacity: root.controller.headerCollapsed ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Let's plan how to reach your goals"
                            textFormat: Text.PlainText
                            font: AppTheme.font(22, 700, -0.2)
                            color: AppTheme.txtPrimary
                        }
                        Icon {
                            objectName: "collapseHeader"
                            name: "chevronUp"
                            size: 18
                            color: AppTheme.txtSecondary
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -8
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.toggleHeader()
                            }
                        }
                    }
                    GridLayout {
                        visible: root.controller.hasGoals
                        Layout.alignment: Qt.AlignHCenter
                        columns: root.wide ? 2 : 1
                        columnSpacing: 12
                        rowSpacing: 8
                        ElegantToneChip {
                            objectName: "plannedChip"
                            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                            label: root.controller.plannedText
                            tone: root.controller.plannedDone ? ElegantTone.Success : ElegantTone.Neutral
                        }
                        GoalDotsRow {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: Math.min(implicitWidth, page.width - 32)
                            Layout.preferredHeight: 52
                            goals: root.controller.goals
                            onDotTapped: index => root.controller.tapDot(index)
                        }
                    }
                    ActiveGoalLabel {
                        visible: root.controller.hasGoals
                        Layout.fillWidth: true
                        name: root.controller.activeName
                        vigilance: root.controller.activeVigilance
                        mark: root.controller.activeMark
                        statusLabel: root.controller.activeStatusLabel
                        canSkip: root.controller.activeCanSkip
                        onSkipClicked: root.controller.requestSkipActive()
                    }
                }
                RowLayout {
                    id: collapsed
                    objectName: "headerCollapsed"
                    width: parent.width
                    opacity: root.controller.headerCollapsed ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Text {
                        objectName: "collapsedLine"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: root.controller.collapsedLine
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Icon {
                        objectName: "expandHeader"
                        name: "chevronDown"
                        size: 18
                        color: AppTheme.txtSecondary
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -8
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.toggleHeader()
                        }
                    }
                }
            }

            // A skip that did not go, under the header whichever form it takes.
            Rectangle {
                objectName: "skipFailure"
                visible: root.controller.skipError.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: Math.max(40, skipFailureText.implicitHeight + 16)
                radius: 12
                color: AppTheme.errorBg
                Text {
                    id: skipFailureText
                    objectName: "skipFailureText"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: skipRetry.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: root.controller.skipError
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtPrimary
                }
                TextActionButton {
                    id: skipRetry
                    objectName: "skipRetry"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !root.controller.skipping
                    text: "Try again"
                    onClicked: root.controller.retrySkip()
                }
            }

            // The active goal's session.
            Item {
                id: sessionArea
                objectName: "sessionArea"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    objectName: "noGoalsCard"
                    visible: !root.controller.hasGoals
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 32, 520)
                    height: noGoalsText.implicitHeight + 40
                    radius: 12
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    Text {
                        id: noGoalsText
                        anchors.centerIn: parent
                        width: parent.width - 40
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "No goals to plan yet. Head back and add some goals first."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }
                Column {
                    objectName: "sessionShimmer"
                    visible: root.controller.body === OnboardingStrategizeController.Shimmer
                    x: 16
                    width: parent.width - 32
                    spacing: 12
                    ShimmerBar { width: Math.min(220, parent.width); height: 14 }
                    ShimmerBar { width: parent.width; height: 180 }
                }
                StrategizeCanvasSlot {
                    x: 16
                    page: root.controller
                    width: parent.width - 32
                    key: root.controller.canvasConversationId
                    goalId: root.controller.canvasGoalId
                    initialMessage: root.controller.initialMessage
                    availableHeight: sessionArea.height > 0 ? sessionArea.height - 8 : 600
                    onRatified: goalId => root.controller.goalRatified(goalId)
                    onSessionNotFound: goalId => root.controller.healActive(goalId)
                    onRetryRequested: root.controller.restartActive()
                }
                BodyMessage {
                    objectName: "sessionError"
                    visible: root.controller.body === OnboardingStrategizeController.SessionError
                    x: 16
                    width: parent.width - 32
                    text: root.controller.bodyError
                    textColor: AppTheme.schemeError
                    actionText: "Retry"
                    actionName: "sessionRetry"
                    onActionClicked: root.controller.restartActive()
                }
                Column {
                    objectName: "sessionRatified"
                    visible: root.controller.body === OnboardingStrategizeController.Ratified
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 24
                    spacing: 6
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Locked in"
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 700, 0)
                        color: AppTheme.toneColor(ElegantTone.Success)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.controller.activeName
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }
                BodyMessage {
                    objectName: "sessionSkipped"
                    visible: root.controller.body === OnboardingStrategizeController.Skipped
                    x: 16
                    width: parent.width - 32
                    text: "Skipped. Tap the dot above to plan this goal."
                    actionText: "Plan this goal"
                    actionName: "planThisGoal"
                    onActionClicked: root.controller.restartActive()
                }
                BodyMessage {
                    objectName: "sessionFallback"
                    visible: root.controller.body === OnboardingStrategizeController.FallbackAvailable
                    x: 16
                    width: parent.width - 32
                    text: "The AI planning session isn't available right now. Try again in a moment or use a quick draft."
                    actionText: "Use a quick draft instead"
                    actionName: "useQuickDraft"
                    onActionClicked: root.controller.requestFallback()
                }
                BodyMessage {
                    objectName: "sessionFallbackDone"
                    visible: root.controller.body === OnboardingStrategizeController.FallbackDone
                    x: 16
                    width: parent.width - 32
                    text: "A starting draft has been created. Skip this goal for now and come back to refine it later."
                    actionText: "Skip this goal for now"
                    actionName: "skipAfterDraft"
                    onActionClicked: if (root.session) root.controller.skipGoal(root.session.goalId)
                }
            }

            // The footer.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                Text {
                    objectName: "commitError"
                    Layout.fillWidth: true
                    visible: root.controller.commitError.length > 0
                    wrapMode: Text.Wrap
                    text: root.controller.commitError
                    textFormat: Text.PlainText
                    font: AppTheme.bodySmall
                    color: AppTheme.schemeError
                }
                Text {
                    objectName: "finishNote"
                    Layout.fillWidth: true
                    visible: root.controller.hasGoals && !root.controller.allResolved
                    horizontalAlignment: Text.AlignHCenter
                    text: "Finish planning or skip each goal to continue."
                    textFormat: Text.PlainText
                    font: AppTheme.bodySmall
                    color: AppTheme.txtTertiary
                }
                PrimaryButton {
                    objectName: "strategizeContinue"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    enabled: root.controller.canContinue
                    text: root.controller.committing ? "" : "Continue"
                    onClicked: root.controller.commit()
                    OnboardingMiniSpinner {
                        objectName: "commitSpinner"
                        anchors.centerIn: parent
                        visible: root.controller.committing
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: skipConfirm
        objectName: "skipConfirm"
        title: "Skip this goal?"
        body: "You can come back and plan this goal later. Skip it for now and continue with the others."
        confirmLabel: "Skip"
        cancelLabel: "Cancel"
        onFinished: result => {
            if (result === true) root.controller.confirmSkipActive()
        }
    }
}
