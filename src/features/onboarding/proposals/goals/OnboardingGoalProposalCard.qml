pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// A goal the assistant proposes during onboarding: rename it, choose its target kind, target
// and horizon, read the assistant's reasoning, questions and prerequisites, then save or skip.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property OnboardingGoalProposalState cardState: null
    implicitWidth: 420
    implicitHeight: card.implicitHeight

    ElegantCard {
        id: card
        width: root.width
        padding: 20
        spacing: 12

        Column {
            width: card.width - 2 * card.padding
            spacing: 12

            Column {
                objectName: "goalProposalReasoning"
                width: parent.width
                spacing: 6
                visible: root.cardState !== null && root.cardState.reasoning.length > 0
                ElegantSectionLabel { text: "We heard you say" }
                Text {
                    width: parent.width
                    text: root.cardState ? root.cardState.reasoning : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14, 400, 0)
                    color: AppTheme.txtSecondary
                }
            }

            ElegantSectionLabel { text: "Goal name" }
            ElegantTextField {
                objectName: "goalProposalName"
                width: parent.width
                hint: "A short, memorable label"
                text: root.cardState ? root.cardState.nameText : ""
                onTextEdited: (text) => { if (root.cardState) root.cardState.nameText = text }
            }

            ElegantSectionLabel { text: "Metric" }
            Row {
                spacing: 8
                ElegantToneChip {
                    objectName: "goalProposalMetric"
                    label: root.cardState ? root.cardState.metricName : ""
                    tone: ElegantTone.Neutral
                }
                ElegantToneChip {
                    visible: root.cardState !== null && root.cardState.metricUnit.length > 0
                    label: root.cardState ? root.cardState.metricUnit : ""
                    tone: ElegantTone.Info
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.cardState ? root.cardState.directionLabel : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 400, 0)
                    color: AppTheme.txtSecondary
                }
            }

            Row {
                spacing: 12
                ElegantSectionLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Target"
                }
                GoalProposalChoiceChip {
                    objectName: "goalProposalNumeric"
                    label: "Numeric"
                    current: root.cardState !== null
                             && root.cardState.targetKind === OnboardingGoalProposalState.Numeric
                    onChosen: if (root.cardState) root.cardState.chooseTargetKind(OnboardingGoalProposalState.Numeric)
                }
                GoalProposalChoiceChip {
                    objectName: "goalProposalQualitative"
                    label: "Qualitative"
                    current: root.cardState !== null
                             && root.cardState.targetKind === OnboardingGoalProposalState.Qualitative
                    onChosen: if (root.cardState) root.cardState.chooseTargetKind(OnboardingGoalProposalState.Qualitative)
                }
            }
            ElegantTextField {
                objectName: "goalProposalValue"
                width: parent.width
                visible: root.cardState === null || root.cardState.targetKind === OnboardingGoalProposalState.Numeric
                hint: "e.g. 168"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: root.cardState ? root.cardState.targetValueText : ""
                onTextEdited: (text) => { if (root.cardState) root.cardState.targetValueText = text }
            }
            ElegantTextField {
                objectName: "goalProposalDescription"
                width: parent.width
                visible: root.cardState !== null && root.cardState.targetKind === OnboardingGoalProposalState.Qualitative
                hint: "Describe the outcome"
                minLines: 3
                maxLines: 3
                text: root.cardState ? root.cardState.targetDescriptionText : ""
                onTextEdited: (text) => { if (root.cardState) root.cardState.targetDescriptionText = text }
            }

            ElegantSectionLabel { text: "Horizon" }
            Row {
                spacing: 8
                GoalProposalChoiceChip {
                    objectName: "goalProposalWindow"
                    label: "Window"
                    current: root.cardState !== null && root.cardState.horizonKind === OnboardingGoalProposalState.Window
                    onChosen: if (root.cardState) root.cardState.chooseHorizonKind(OnboardingGoalProposalState.Window)
                }
                GoalProposalChoiceChip {
                    objectName: "goalProposalOngoing"
                    label: "Ongoing"
                    current: root.cardState !== null && root.cardState.horizonKind === OnboardingGoalProposalState.Ongoing
                    onChosen: if (root.cardState) root.cardState.chooseHorizonKind(OnboardingGoalProposalState.Ongoing)
                }
                GoalProposalChoiceChip {
                    objectName: "goalProposalLifespan"
                    label: "Lifespan of anchor"
                    current: root.cardState !== null
                             && root.cardState.horizonKind === OnboardingGoalProposalState.LifespanOfAnchor
                    onChosen: if (root.cardState) root.cardState.chooseHorizonKind(OnboardingGoalProposalState.LifespanOfAnchor)
                }
            }

            Column {
                objectName: "goalProposalAmbiguities"
                width: parent.width
                spacing: 6
                visible: root.cardState !== null && root.cardState.ambiguities.length > 0
                ElegantSectionLabel { text: "I'd like to clarify" }
                Repeater {
                    model: root.cardState ? root.cardState.ambiguities : []
                    ElegantBulletRow {
                        required property string modelData
                        width: parent.width
                        text: modelData
                    }
                }
            }

            Column {
                objectName: "goalProposalPrerequisites"
                width: parent.width
                spacing: 6
                visible: root.cardState !== null && root.cardState.prerequisites.length > 0
                ElegantSectionLabel { text: "Before this can track itself" }
                Repeater {
                    model: root.cardState ? root.cardState.prerequisites : []
                    ElegantBulletRow {
                        required property string modelData
                        width: parent.width
                        text: modelData
                    }
                }
            }

            Item {
                width: parent.width
                height: buttons.implicitHeight
                Row {
                    id: buttons
                    anchors.right: parent.right
                    spacing: 8
                    TextActionButton {
                        objectName: "goalProposalSkip"
                        text: "Skip for now"
                        onClicked: if (root.cardState) root.cardState.skip()
                    }
                    PrimaryButton {
                        objectName: "goalProposalSave"
                        text: "Save this goal"
                        onClicked: if (root.cardState) root.cardState.save()
                    }
                }
            }
        }
    }
}
