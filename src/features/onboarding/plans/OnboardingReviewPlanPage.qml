pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "How you will hear from me": when the assistant checks each goal (a preset per goal), the
// moments in which it speaks up, and "Start working". The body follows the controller's state:
// the placeholders, the load error card, the done view, or the plan.
RoutedPage {
    id: root

    required property OnboardingReviewPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: root.controller.body === OnboardingReviewPlanController.Loading
    }

    component PlaceholderCard: ElegantCard {
        id: placeholderCard
        required property PlanPlaceholderSweep bars
        property real labelWidth: 160
        width: parent ? parent.width : 0
        padding: 16
        spacing: 12
        PlanPlaceholderBar { sweep: placeholderCard.bars; implicitWidth: placeholderCard.labelWidth; implicitHeight: 12 }
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        showSkip: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "reviewPlanScroll"
            anchors.fill: parent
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
                spacing: 16

                Column {
                    id: placeholder
                    objectName: "reviewPlanPlaceholder"
                    visible: root.controller.body === OnboardingReviewPlanController.Loading
                    width: parent.width
                    spacing: 12
                    PlanPlaceholderBar { sweep: pageSweep; width: 300; height: 28 }
                    PlanPlaceholderBar { sweep: pageSweep; width: parent.width; height: 16 }
                    PlanPlaceholderBar { sweep: pageSweep; width: 260; height: 16 }
                    PlaceholderCard {
                        bars: pageSweep
                        Repeater {
                            model: 3
                            delegate: RowLayout {
                                Layout.fillWidth: true
                                spacing: 16
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    PlanPlaceholderBar { sweep: pageSweep; implicitWidth: 140; implicitHeight: 14 }
                                    PlanPlaceholderBar { sweep: pageSweep; Layout.fillWidth: true; implicitHeight: 12 }
                                }
                                PlanPlaceholderBar { sweep: pageSweep; implicitWidth: 120; implicitHeight: 32; radius: 8 }
                            }
                        }
                    }
                    PlaceholderCard {
                        bars: pageSweep
                        labelWidth: 140
                        Repeater {
                            model: 4
                            delegate: PlanPlaceholderBar { sweep: pageSweep; Layout.fillWidth: true; implicitHeight: 14 }
                        }
                        PlanPlaceholderBar { sweep: pageSweep; implicitWidth: 200; implicitHeight: 12 }
                    }
                }

                ElegantCard {
                    objectName: "reviewLoadErrorCard"
                    visible: root.controller.body === OnboardingReviewPlanController.LoadError
                    width: parent.width
                    padding: 24
                    spacing: 8
                    accent: AppTheme.warningClr
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "I had trouble loading your schedule."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Check your connection and try again."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "reviewRetry"
                        Layout.topMargin: 8
                        text: "Try again"
                        onClicked: root.controller.retry()
                    }
                }

                Column {
                    objectName: "reviewDone"
                    visible: root.controller.body === OnboardingReviewPlanController.Done
                    width: parent.width
                    spacing: 16
                    ElegantCard {
                        width: parent.width
                        padding: 24
                        spacing: 8
                        accent: AppTheme.successClr
                        RowLayout {
                            spacing: 10
                            Icon {
                                name: "circleCheck"
                                size: 22
                                color: AppTheme.successClr
                            }
                            Text {
                                text: "Everything is on."
                                textFormat: Text.PlainText
                                font: AppTheme.font(18, 700, 0)
                                color: AppTheme.txtPrimary
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "I'll take it from here."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtSecondary
                        }
                    }
                    ElegantAdvisoryCard {
                        objectName: "failedSourcesNote"
                        visible: root.controller.failedNote.length > 0
                        width: parent.width
                        label: "Still working on this"
                        body: root.controller.failedNote
                        tone: ElegantTone.Warning
                    }
                    Item {
                        visible: root.controller.failedNote.length > 0
                        width: parent.width
                        height: doneContinue.implicitHeight
                        PrimaryButton {
                            id: doneContinue
                            objectName: "reviewContinue"
                            anchors.right: parent.right
                            text: "Continue"
                            onClicked: root.controller.continueToWalker()
                        }
                    }
                }

                Column {
                    objectName: "reviewPlanContent"
                    visible: root.controller.body === OnboardingReviewPlanController.Plan
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "How you will hear from me"
                            textFormat: Text.PlainText
                            font: AppTheme.font(26, 700, -0.2)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Every goal gets a rhythm. Here's when I check each one, and when I speak up without waiting."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtSecondary
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "blockersCard"
                        visible: root.controller.blockers.length > 0
                        width: parent.width
                        label: "A couple of things first"
                        body: root.controller.blockersText
                        tone: ElegantTone.Warning
                    }

                    ElegantCard {
                        objectName: "goalTable"
                        visible: root.controller.goalRows.length > 0
                        width: parent.width
                        ElegantSectionLabel {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.topMargin: 14
                            Layout.bottomMargin: 4
                            text: "When I check each goal"
                        }
                        Repeater {
                            model: root.controller.goalRows
                            delegate: ReviewPlanGoalRow {
                                id: goalRow
                                required property var modelData
                                required property int index
                                objectName: "goalRow_" + goalRow.modelData.goalId
                                Layout.fillWidth: true
                                row: goalRow.modelData
                                first: goalRow.index === 0
                                locked: root.controller.cadenceLocked
                                onChosen: cron => root.controller.chooseCadence(goalRow.modelData.goalId, cron)
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "momentsCard"
                        visible: root.controller.momentLines.length > 0
                        width: parent.width
                        padding: 16
                        spacing: 8
                        RowLayout {
                            spacing: 8
                            Icon {
                                name: "bell"
                                size: 16
                                color: AppTheme.txtSecondary
                            }
                            ElegantSectionLabel { text: "What that looks like" }
                        }
                        Repeater {
                            model: root.controller.momentLines
                            delegate: RowLayout {
                                id: moment
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    Layout.alignment: Qt.AlignVCenter
                                    implicitWidth: 5
                                    implicitHeight: 5
                                    radius: 2.5
                                    color: AppTheme.txtSecondary
                                }
                                Text {
                                    objectName: "momentLine"
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: moment.modelData
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            wrapMode: Text.Wrap
                            text: "All of it arrives as app notifications."
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "reviewError"
                        visible: root.controller.errorText.length > 0
                        width: parent.width
                        label: "Error"
                        body: root.controller.errorText
                        tone: ElegantTone.Critical
                    }

                    Item {
                        width: parent.width
                        height: startButton.implicitHeight
                        PrimaryButton {
                            id: startButton
                            objectName: "startWorking"
                            anchors.right: parent.right
                            enabled: root.controller.canActivate
                            text: root.controller.activating ? "" : "Start working"
                            onClicked: root.controller.activate()
                            CircularLoader {
                                anchors.centerIn: parent
                                visible: root.controller.activating
                                size: 18
                                color: AppTheme.onAccent
                            }
                        }
                    }
                }
            }
        }
    }
}
