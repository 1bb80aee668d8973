// The list's header, rows and footer are components the ListView makes; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "Rules I'll follow": what the assistant flags for the user and what it skips, its floor and
// its judge text, ticked and rewritten row by row and locked in once. The rows are one lazy
// list (the heading above them, the judge and the commit below), so a long plan costs what is
// on screen. Before the user has goals the page says so.
RoutedPage {
    id: root

    required property OnboardingRulesPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: root.controller.body === RulesTablePageController.Placeholder
    }

    readonly property color accentColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        showSkip: true
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "rulesPlanScroll"
            visible: root.controller.body !== RulesTablePageController.Plan
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: waiting.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: waiting
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2
                spacing: 16

                RulesPlanPlaceholder {
                    objectName: "rulesPlaceholder"
                    visible: root.controller.body === RulesTablePageController.Placeholder
                    width: parent.width
                    sweep: pageSweep
                    topWidth: 260
                    lastWidth: 220
                    generating: root.controller.generating
                    generatingText: "Working out the rules I'll follow. This takes a minute."
                }
                RulesPlanNoticeCard {
                    objectName: "rulesNoGoals"
                    visible: root.controller.body === RulesTablePageController.NoGoals
                    width: parent.width
                    heading: "Pick your goals first"
                    line: "Once you have chosen your goals, I can show you the rules I plan to follow."
                }
                RulesPlanNoticeCard {
                    objectName: "rulesLoadError"
                    visible: root.controller.body === RulesTablePageController.LoadError
                    width: parent.width
                    heading: "I had trouble loading your rules."
                    line: "Check your connection and try again."
                    offerRetry: true
                    onRetry: root.controller.reload()
                }
            }
        }

        ListView {
            id: list
            objectName: "rulesPlanList"
            visible: root.controller.body === RulesTablePageController.Plan
            width: Math.min(parent.width - 48, 1008)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows are not reused: a row's editor holds its open panel and typed text, which a
            // reused row would carry over to another rule (and send as that rule's rewrite).
            reuseItems: false
            cacheBuffer: 0
            model: root.controller.rows
            ScrollBar.vertical: ThinScrollBar {}

            header: Column {
                width: list.width
                spacing: 16
                topPadding: 32
                bottomPadding: 16
                Column {
                    width: parent.width
                    spacing: 6
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Rules I'll follow"
                        textFormat: Text.PlainText
                        font: AppTheme.font(26, 700, -0.2)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "These are the rules I use to decide what deserves your attention and what to skip. Adjust anything, then lock them in."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtSecondary
                    }
                }
                ElegantAdvisoryCard {
                    objectName: "degradedNote"
                    visible: root.controller.degraded
                    width: parent.width
                    label: "Note"
                    body: "I could not fully personalize these rules just now; these are sensible defaults you can edit."
                    tone: ElegantTone.Warning
                }
                RulesPlanFloorStrip {
                    objectName: "floorStrip"
                    width: parent.width
                    label: "I quietly keep junk out of the way, always."
                    canOpen: root.controller.floorCanOpen
                    expanded: root.controller.floorExpanded
                    onToggled: root.controller.toggleFloor()
                    Text {
                        objectName: "floorLabels"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.controller.floorText
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }
            }

            delegate: Item {
                id: entry
                required property string key
                required property int kind
                required property int index
                required property string rowKey
                required property string condition
                required property string mattersLabel
                required property int mattersTone
                required property string action
                required property var streams
                required property bool selected
                required property bool first
                required property bool last
                required property string section
                required property bool locked
                readonly property bool flag: entry.kind === OnboardingRulesPlanController.Flag
                objectName: "rulesRow_" + entry.key
                width: list.width
                implicitHeight: rowColumn.implicitHeight + (entry.last ? 16 : 0)
                height: implicitHeight

                // One card per section: each row draws the card's slice, its outline running on
                // past the edges it shares with its neighbours, where the clip hides it.
                Item {
                    width: parent.width
                    height: rowColumn.implicitHeight
                    clip: true
                    Rectangle {
                        y: entry.first ? 0 : -8
                        width: parent.width
                        height: parent.height + (entry.first ? 0 : 8) + (entry.last ? 0 : 8)
                        radius: 6
                        color: AppTheme.bgCard
                        border.width: 1
                        border.color: AppTheme.bdrHairline
                    }
                }
                Column {
                    id: rowColumn
                    width: parent.width
                    ElegantSectionLabel {
                        visible: entry.first
                        x: 16
                        topPadding: 14
                        bottomPadding: 6
                        text: entry.section
                    }
                    Rectangle {
                        visible: !entry.first
                        x: 1
                        width: parent.width - 2
                        height: 1
                        color: AppTheme.dividerClr
                    }
                    PlanRuleRow {
                        objectName: "ruleRow"
                        plan: root.controller
                        x: 1
                        width: parent.width - 2
                        condition: entry.condition
                        chipLabel: entry.flag ? entry.mattersLabel : ""
                        chipTone: entry.mattersTone
                        lines: entry.flag && entry.action.length > 0 ? [entry.action] : []
                        streams: entry.streams
                        ticked: entry.selected
                        locked: entry.locked
                        accentColor: root.accentColor
                        rowKey: entry.rowKey
                        rulesRowType: entry.flag ? "flag" : "skip"
                        editorDisabled: entry.locked
                        patcher: root.controller.rowPatcher
                        onToggled: root.controller.toggleRow(entry.kind, entry.index)
                        onPatched: result => root.controller.applyRowPatch(entry.kind, entry.index, result)
                        onConflict: root.controller.reload()
                    }
                }
            }

            footer: Column {
                width: list.width
                spacing: 16
                topPadding: 8
                bottomPadding: 32
                RulesPlanJudgeCard {
                    objectName: "judgeSection"
                    plan: root.controller
                    width: parent.width
                    judgeText: root.controller.judgeText
                    locked: root.controller.done
                    patcher: root.controller.rowPatcher
                    onPatched: result => root.controller.applyJudgePatch(result)
                    onConflict: root.controller.reload()
                }
                RulesPlanFooter {
                    width: parent.width
                    done: root.controller.done
                    doneLine: root.controller.doneLine
                    commitShown: true
                    commitLabel: "Lock in these rules"
                    committing: root.controller.committing
                    commitError: root.controller.commitError
                    onCommit: root.controller.commit()
                }
            }
        }
    }
}
