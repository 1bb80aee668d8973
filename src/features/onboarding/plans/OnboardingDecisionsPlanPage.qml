pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "The rules I'll follow for you": the decision rules group by group, the floor and the judge
// text, ticked and rewritten row by row and locked in once. The body follows the controller:
// the placeholder, the load error card, or the plan.
RoutedPage {
    id: root

    required property OnboardingDecisionsPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: root.controller.body === RulesTablePageController.Placeholder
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
            objectName: "decisionsPlanScroll"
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

                RulesPlanPlaceholder {
                    objectName: "decisionsPlaceholder"
                    visible: root.controller.body === RulesTablePageController.Placeholder
                    width: parent.width
                    sweep: pageSweep
                    generating: root.controller.generating
                    generatingText: "Working out the rules I'll follow for you. This takes a minute."
                }

                RulesPlanNoticeCard {
                    objectName: "decisionsLoadError"
                    visible: root.controller.body === RulesTablePageController.LoadError
                    width: parent.width
                    heading: "I had trouble loading the rules I follow for you."
                    line: "Check your connection and try again."
                    offerRetry: true
                    onRetry: root.controller.reload()
                }

                Column {
                    id: planColumn
                    objectName: "decisionsPlanContent"
                    visible: root.controller.body === RulesTablePageController.Plan
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "The rules I'll follow for you"
                            textFormat: Text.PlainText
                            font: AppTheme.font(26, 700, -0.2)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "For each of these, here's what I'll flag, how urgent it is, and what I'll do about it. Untick anything you'd rather I skip; you can change this anytime."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtSecondary
                        }
                    }

                    Column {
                        visible: root.controller.degraded
                        width: parent.width
                        spacing: 6
                        ElegantAdvisoryCard {
                            objectName: "degradedNote"
                            width: parent.width
                            label: "Note"
                            body: "I'm still learning about you. These will get sharper."
                            tone: ElegantTone.Warning
                        }
                        Text {
                            objectName: "degradedReason"
                            visible: root.controller.degradedReason.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: root.controller.degradedReason
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                    }

                    RulesPlanFloorStrip {
                        objectName: "floorStrip"
                        visible: root.controller.floorShown
                        width: parent.width
                        label: root.controller.floorLabel
                        count: root.controller.floorCount
                        canOpen: root.controller.floorCanOpen
                        expanded: root.controller.floorExpanded
                        onToggled: root.controller.toggleFloor()
                        Repeater {
                            model: root.controller.floorItems
                            delegate: ElegantBulletRow {
                                id: floorItem
                                required property string modelData
                                objectName: "floorItem"
                                Layout.fillWidth: true
                                text: floorItem.modelData
                            }
                        }
                    }

                    Repeater {
                        model: root.controller.groups
                        delegate: DecisionGroupCard {
                            id: card
                            required property string key
                            required property var model
                            objectName: "decisionGroup_" + card.key
                            plan: root.controller
                            width: planColumn.width
                            groupKey: card.key
                            title: card.model.title
                            countLabel: card.model.countLabel
                            canRatify: card.model.canRatify
                            moreLabel: card.model.moreLabel
                            empty: card.model.empty
                            locked: card.model.locked
                            rows: card.model.rows
                            patcher: root.controller.rowPatcher
                            onToggleRow: rowKey => root.controller.toggleRow(card.key, rowKey)
                            onRatify: root.controller.ratifyGroup(card.key)
                            onExpand: root.controller.expandGroup(card.key)
                            onRowPatched: (rowKey, result) => root.controller.applyRowPatch(card.key, rowKey, result)
                            onReload: root.controller.reload()
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "noGroupsNote"
                        visible: root.controller.noGroups
                        width: parent.width
                        label: "Note"
                        body: "I don't have enough to work with yet. Try again shortly."
                        tone: ElegantTone.Info
                    }

                    RulesPlanJudgeCard {
                        objectName: "judgeSection"
                        plan: root.controller
                        width: parent.width
                        judgeText: root.controller.judgeText
                        locked: root.controller.done
                        beat: "decisions-plan"
                        patcher: root.controller.rowPatcher
                        onPatched: result => root.controller.applyJudgePatch(result)
                        onConflict: root.controller.reload()
                    }

                    RulesPlanFooter {
                        width: parent.width
                        done: root.controller.done
                        doneLine: root.controller.doneLine
                        commitShown: root.controller.commitShown
                        commitLabel: root.controller.commitLabel
                        committing: root.controller.committing
                        commitError: root.controller.commitError
                        onCommit: root.controller.commit()
                    }
                }
            }
        }
    }
}
