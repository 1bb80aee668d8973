// The list's header, entries and footer are components the ListView makes; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "My plans": one card per plan sheet, edited in place and approved one by one. The body follows
// the controller's state: the placeholder (with its line while the server still works the plans
// out), the no-goals card, the load error card, or the sheets. The sheets are one lazy list of
// their heads, rows and feet (the heading above, the all-approved strip below), so a long sheet
// costs what is on screen.
RoutedPage {
    id: root

    required property OnboardingPlanSheetController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: root.controller.body === OnboardingPlanSheetController.Loading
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
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        showSkip: true
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "planSheetScroll"
            visible: root.controller.body !== OnboardingPlanSheetController.Plan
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
                    visible: root.controller.body === OnboardingPlanSheetController.Loading
                    width: parent.width
                    spacing: 8
                    Bar { width: parent.width }
                    Bar { width: 200 }
                    Text {
                        objectName: "generatingLine"
                        visible: root.controller.generating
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
                    visible: root.controller.body === OnboardingPlanSheetController.NoGoals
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
                    visible: root.controller.body === OnboardingPlanSheetController.LoadError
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
                        onClicked: root.controller.retry()
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "planSheetList"
            readonly property real columnWidth: Math.min(list.width - 48, 1008)
            readonly property real columnX: (list.width - list.columnWidth) / 2
            visible: root.controller.body === OnboardingPlanSheetController.Plan
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.controller.entries
            ScrollBar.vertical: ThinScrollBar {}

            header: Item {
                width: list.width
                implicitHeight: headerColumn.implicitHeight
                Column {
                    id: headerColumn
                    x: list.columnX
                    width: list.columnWidth
                    topPadding: 32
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
                        visible: root.controller.degraded
                        width: parent.width
                        label: "Note"
                        body: "I could not fully personalize these plans just now; the numbers are sensible defaults you can edit."
                        tone: ElegantTone.Warning
                    }
                    Item { visible: root.controller.degraded; width: 1; height: 16 }

                    ElegantCard {
                        objectName: "planSheetNoSheets"
                        visible: root.controller.sheets.length === 0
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
                }
            }

            delegate: Item {
                id: entry
                required property int entryKind
                required property PlanSheetState sheet
                required property bool gapAbove
                required property RowEditController rowEditor
                required property string rowKey
                required property int kind
                required property string label
                required property string valueText
                required property bool editable
                required property bool editing
                required property var chips
                required property var ladderLines
                required property bool settled
                required property string shownText
                required property var pillarChips
                required property bool brandKitAfter
                required property bool first
                readonly property real gap: entry.gapAbove ? 16 : 0
                width: list.width
                height: entry.gap + Math.ceil(part.implicitHeight)

                Loader {
                    id: part
                    x: list.columnX
                    y: entry.gap
                    width: list.columnWidth
                    sourceComponent: entry.entryKind === PlanSheetEntriesModel.Row ? rowPart
                                   : entry.entryKind === PlanSheetEntriesModel.Head ? headPart
                                   : entry.entryKind === PlanSheetEntriesModel.Foot ? footPart : approvedPart
                }
                Component {
                    id: headPart
                    PlanSheetHead {
                        objectName: "sheetHead_" + (entry.sheet ? entry.sheet.sheetId : "")
                        sheet: entry.sheet
                    }
                }
                Component {
                    id: rowPart
                    PlanSheetRowEntry {
                        sheet: entry.sheet
                        rowEditor: entry.rowEditor
                        rowKey: entry.rowKey
                        kind: entry.kind
                        label: entry.label
                        valueText: entry.valueText
                        editable: entry.editable
                        editing: entry.editing
                        chips: entry.chips
                        ladderLines: entry.ladderLines
                        settled: entry.settled
                        shownText: entry.shownText
                        pillarChips: entry.pillarChips
                        brandKitAfter: entry.brandKitAfter
                        first: entry.first
                    }
                }
                Component {
                    id: footPart
                    PlanSheetFoot {
                        objectName: "sheetFoot_" + (entry.sheet ? entry.sheet.sheetId : "")
                        sheet: entry.sheet
                        onApproveClicked: root.controller.approve(entry.sheet.sheetId)
                    }
                }
                Component {
                    id: approvedPart
                    PlanSheetApprovedCard {
                        objectName: "sheetCard_" + (entry.sheet ? entry.sheet.sheetId : "")
                        sheet: entry.sheet
                    }
                }
            }

            footer: Item {
                width: list.width
                implicitHeight: footerColumn.implicitHeight
                Column {
                    id: footerColumn
                    x: list.columnX
                    width: list.columnWidth
                    bottomPadding: 32
                    Item { visible: root.controller.allApproved; width: 1; height: 32 }
                    ElegantCard {
                        objectName: "allApprovedStrip"
                        visible: root.controller.allApproved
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
