pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One drafted goal: read it, or edit its name, metric, target and time frame. Everything it
// shows and every edit lives in `cardState` (GoalProposalCardState), which outlives this item.
Item {
    id: root
    property GoalProposalCardState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: InteractiveProposalCard {
                id: shell
                required property GoalProposalCardState modelData
                readonly property GoalProposalCardState cardState: modelData
                width: body.width

                objectName: "goalProposalCard"
                heading: shell.cardState.heading
                heroTitle: shell.cardState.editing ? "" : shell.cardState.heroTitle
                notice: shell.cardState.notice
                editing: shell.cardState.editing
                onEditToggled: shell.cardState.toggleEditing()

                ProposalFieldBlock {
                    Layout.fillWidth: true
                    visible: shell.cardState.editing
                    fieldKey: "name"
                    label: "Goal name"
                    helpLine: shell.cardState.editing ? "A short, memorable label." : ""
                    ProposalLineField {
                        objectName: "goalNameField"
                        Layout.fillWidth: true
                        text: shell.cardState.name
                        hint: "e.g. \"168 eggs per bird this FY\""
                        onEdited: text => shell.cardState.setName(text)
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "metric"
                    label: "What I will measure"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        multiLine: true
                        value: shell.cardState.metricSummary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            ProposalLineField {
                                objectName: "goalMetricField"
                                Layout.fillWidth: true
                                text: shell.cardState.metricName
                                hint: "Metric name"
                                onEdited: text => shell.cardState.setMetricName(text)
                            }
                            ProposalLineField {
                                objectName: "goalUnitField"
                                Layout.preferredWidth: 110
                                text: shell.cardState.metricUnit
                                hint: "Unit"
                                onEdited: text => shell.cardState.setMetricUnit(text)
                            }
                        }
                        ProposalChoiceChips {
                            Layout.fillWidth: true
                            labels: ["higher is better", "lower is better"]
                            current: shell.cardState.metricDirection
                            onChosen: index => shell.cardState.setMetricDirection(index)
                        }
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "target"
                    label: "Where we want to land"
                    errorText: shell.cardState.targetValueError
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        multiLine: true
                        value: shell.cardState.targetSummary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        spacing: 8
                        ProposalChoiceChips {
                            Layout.fillWidth: true
                            labels: ["Numeric", "Qualitative"]
                            current: shell.cardState.targetKind
                            onChosen: index => shell.cardState.setTargetKind(index)
                        }
                        ProposalLineField {
                            objectName: "goalValueField"
                            Layout.fillWidth: true
                            visible: shell.cardState.targetKind === 0
                            text: shell.cardState.targetValueText
                            hint: "e.g. 168"
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            onEdited: text => shell.cardState.setTargetValueText(text)
                        }
                        ProposalTextField {
                            objectName: "goalDescriptionField"
                            Layout.fillWidth: true
                            visible: shell.cardState.targetKind === 1
                            text: shell.cardState.targetDescription
                            hint: "Describe the outcome"
                            onTextEdited: text => shell.cardState.setTargetDescription(text)
                        }
                    }
                }
                ProposalFieldBlock {
                    Layout.fillWidth: true
                    fieldKey: "horizon"
                    label: "Over what time"
                    ProposalReadOnlyValue {
                        Layout.fillWidth: true
                        visible: !shell.cardState.editing
                        multiLine: true
                        value: shell.cardState.horizonSummary
                    }
                    ProposalChoiceChips {
                        Layout.fillWidth: true
                        visible: shell.cardState.editing
                        labels: ["Window", "Ongoing", "Lifespan of anchor"]
                        current: shell.cardState.horizonKind
                        onChosen: index => shell.cardState.setHorizonKind(index)
                    }
                }
            }
        }
    }
}
