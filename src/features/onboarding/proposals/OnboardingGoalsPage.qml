pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// What the assistant should aim for: the proposed goals by subject and "For you", the user's
// own goals, and "Continue". While the server drafts personalised goals the crafting view
// shows; fresher proposals after the user started choosing wait behind "Refresh".
RoutedPage {
    id: root

    required property OnboardingGoalsController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.goBack()
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "goalsScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 24
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                GoalsSkeleton {
                    visible: root.controller.view === OnboardingGoalsController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                // Made with the page (a component loaded into the routed page was refused by
                // Qt 6.4 as outside its creation context); its sweep runs only while shown.
                GoalsCraftingState {
                    objectName: "goalsCraftingSlot"
                    visible: root.controller.view === OnboardingGoalsController.Crafting
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                GoalsErrorView {
                    visible: root.controller.view === OnboardingGoalsController.Error
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }

                Column {
                    id: list
                    objectName: "goalsList"
                    visible: root.controller.view === OnboardingGoalsController.List
                    width: parent.width
                    spacing: 8

                    GoalsHeroHeader {
                        width: list.width
                        title: root.controller.title
                        bottomPadding: 12
                    }
                    GoalsNote {
                        objectName: "personalizingBanner"
                        visible: root.controller.personalizingBanner
                        width: list.width
                        iconName: "sparkles"
                        fillColor: AppTheme.bgSecondary
                        borderColor: AppTheme.transparent
                        text: "Starting points while I keep working on yours."
                    }
                    GoalsNote {
                        objectName: "freshBar"
                        visible: root.controller.freshAvailable
                        width: list.width
                        iconName: "refresh"
                        text: "Fresher suggestions are ready"
                        actionText: "Refresh"
                        onActionClicked: root.controller.applyFreshSuggestions()
                    }
                    Text {
                        objectName: "emptyNote"
                        visible: root.controller.emptyNote
                        width: list.width
                        wrapMode: Text.Wrap
                        text: "No suggestions yet. Add your own goals below and we will get started."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    Repeater {
                        model: root.controller.groups.length
                        delegate: Column {
                            id: group
                            required property int index
                            readonly property var groupData: root.controller.groups[group.index] ?? ({})
                            readonly property var cards: group.groupData.cards ?? []
                            objectName: "goalGroup_" + group.index
                            width: list.width
                            spacing: 8
                            GoalsSectionHeader {
                                objectName: "groupHeader_" + group.index
                                width: group.width
                                label: group.groupData.label ?? ""
                                count: group.groupData.count ?? 0
                                expanded: group.groupData.expanded === true
                                onTapped: root.controller.toggleGroup(group.groupData.prefix)
                            }
                            Repeater {
                                model: group.groupData.expanded === true ? group.cards.length : 0
                                delegate: GoalsProposalCard {
                                    id: card
                                    required property int index
                                    objectName: "goalCard_" + group.index + "_" + card.index
                                    width: group.width
                                    card: group.cards[card.index] ?? ({})
                                    onToggled: root.controller.toggleKey(card.card.key)
                                }
                            }
                        }
                    }
                    Column {
                        objectName: "forYouGroup"
                        visible: root.controller.ungrouped.length > 0
                        width: list.width
                        spacing: 8
                        GoalsSectionHeader {
                            objectName: "forYouHeader"
                            width: list.width
                            label: "For you"
                            count: root.controller.ungrouped.length
                            expanded: !root.controller.ungroupedCollapsed
                            onTapped: root.controller.toggleUngrouped()
                        }
                        Repeater {
                            model: root.controller.ungroupedCollapsed ? 0 : root.controller.ungrouped.length
                            delegate: GoalsProposalCard {
                                id: forYouCard
                                required property int index
                                objectName: "forYouCard_" + forYouCard.index
                                width: list.width
                                card: root.controller.ungrouped[forYouCard.index] ?? ({})
                                onToggled: root.controller.toggleKey(forYouCard.card.key)
                            }
                        }
                    }
                    Repeater {
                        model: root.controller.customGoals
                        delegate: SubjectsCustomItemRow {
                            id: customRow
                            required property string modelData
                            required property int index
                            objectName: "customGoal_" + customRow.index
                            width: list.width
                            text: customRow.modelData
                            onRemoveClicked: root.controller.removeCustomItem(customRow.index)
                        }
                    }
                    GoalsAddGoalField {
                        visible: root.controller.allowCustom
                        width: list.width
                        text: root.controller.customText
                        onEdited: value => root.controller.customText = value
                        onAdded: root.controller.addCustomItem()
                    }
                    GoalsNote {
                        objectName: "softCapNote"
                        visible: root.controller.softCapNote
                        width: list.width
                        tint: AppTheme.schemeError
                        fillColor: AppTheme.withOpacity(AppTheme.schemeError, 0.04)
                        borderColor: AppTheme.withOpacity(AppTheme.schemeError, 0.12)
                        text: "Starting with a few focused goals works better. You can add more once we get going."
                    }
                    Item { width: 1; height: 8 }
                    GoalsContinueFooter {
                        objectName: "goalsFooter"
                        width: list.width
                        footer: root.controller.footer
                        footerText: root.controller.footerText
                        canContinue: root.controller.canContinue
                        onContinueClicked: root.controller.continueOnboarding()
                    }
                }
            }
        }
    }
}
