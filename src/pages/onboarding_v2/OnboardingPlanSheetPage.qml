pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// "My plans": one card per plan sheet, edited in place and approved one by one. The body follows
// the controller's state: the placeholder (with its line while the server still works the plans
// out), the no-goals card, the load error card, or the sheets.
RoutedPage {
    id: root

    OnboardingPlanSheetController {
        id: controller
        objectName: "planSheetController"
    }
    Component.onCompleted: controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: controller.body === OnboardingPlanSheetController.Loading
    }

    component Bar: PlanPlaceholderBar {
        sweep: pageSweep
        height: 40
        radius: 6
    }
    component PlaceholderCard: ElegantCard {
        width: parent ? parent.width : 0
        padding: 16
        spacing: 8
        Bar { Layout.fillWidth: true; implicitHeight: 40 }
        Bar { implicitWidth: 200; implicitHeight: 40 }
        Bar { implicitWidth: 200; implicitHeight: 40 }
    }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: controller.showBack
        backAction: () => controller.back()
        showSkip: true
        progressStrip: OnboardingProgressStrip {}

        Flickable {
            id: scroller
            objectName: "planSheetScroll"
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
                spacing: 0

                Column {
                    objectName: "planSheetPlaceholder"
                    visible: controller.body === OnboardingPlanSheetController.Loading
                    width: parent.width
                    spacing: 8
                    Bar { width: parent.width }
                    Bar { width: 200 }
                    Text {
                        objectName: "generatingLine"
                        visible: controller.generating
                        topPadding: 4
                        text: "Working out your plans. This takes a minute."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0)
                        color: AppTheme.txtTertiary
                    }
                    Item { width: 1; height: 24 }
                    PlaceholderCard {}
                    Item { width: 1; height: 8 }
                    PlaceholderCard {}
                }

                ElegantCard {
                    objectName: "planSheetNoGoals"
                    visible: controller.body === OnboardingPlanSheetController.NoGoals
                    width: parent.width
                    padding: 36
                    spacing: 8
                    accent: AppTheme.accent
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Pick your goals first"
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Once you have chosen your goals, I can show you how I plan to work each one."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }

                ElegantCard {
                    objectName: "planSheetLoadError"
                    visible: controller.body === OnboardingPlanSheetController.LoadError
                    width: parent.width
                    padding: 24
                    spacing: 8
                    accent: AppTheme.accent
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "I had trouble loading your plans."
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Check your connection and try again."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0)
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "planSheetRetry"
                        Layout.topMargin: 8
                        text: "Try again"
                        onClicked: controller.retry()
                    }
                }

                Column {
                    objectName: "planSheetContent"
                    visible: controller.body === OnboardingPlanSheetController.Plan
                    width: parent.width
                    spacing: 0

                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "My plans"
                        textFormat: Text.PlainText
                        font: AppTheme.font(20, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        topPadding: 8
                        bottomPadding: 24
                        wrapMode: Text.Wrap
                        text: "Some of your goals need me to act, not just watch. Here's how I plan to work each one. Change any number, then approve."
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 400, 0)
                        color: AppTheme.txtSecondary
                    }
                    ElegantAdvisoryCard {
                        objectName: "degradedNote"
                        visible: controller.degraded
                        width: parent.width
                        label: "Note"
                        body: "I could not fully personalize these plans just now; the numbers are sensible defaults you can edit."
                        tone: ElegantTone.Warning
                    }
                    Item { visible: controller.degraded; width: 1; height: 16 }

                    ElegantCard {
                        objectName: "planSheetNoSheets"
                        visible: controller.sheets.length === 0
                        width: parent.width
                        padding: 24
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Nothing needs a plan from me right now."
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 600, 0)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Your goals are covered by the watching you have already set up. You can keep going."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtSecondary
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 16
                        Repeater {
                            model: controller.sheets
                            delegate: PlanSheetCard {
                                id: card
                                required property var modelData
                                objectName: "sheetCard_" + card.modelData.sheetId
                                width: parent ? parent.width : 0
                                sheet: card.modelData
                                patcher: controller.rowPatcher
                                onApproveClicked: controller.approve(card.modelData.sheetId)
                                onRowPatched: (rowKey, result) => controller.applyRowPatch(card.modelData.sheetId, rowKey, result)
                                onConflict: controller.reloadAfterConflict(card.modelData.sheetId)
                            }
                        }
                    }

                    Item { visible: controller.allApproved; width: 1; height: 32 }
                    ElegantCard {
                        objectName: "allApprovedStrip"
                        visible: controller.allApproved
                        width: parent.width
                        padding: 20
                        accent: AppTheme.toneColor(ElegantTone.Success)
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Icon {
                                name: "circleCheck"
                                size: 20
                                color: AppTheme.toneColor(ElegantTone.Success)
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "All plans approved. Everything starts working when you finish setup."
                                textFormat: Text.PlainText
                                font: AppTheme.bodyMedium
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
        }
    }
}
