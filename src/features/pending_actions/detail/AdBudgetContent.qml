pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A proposed daily budget change: one ad set's new budget with its change, or the rows of a
// budget moved within or between campaigns; the reason and the rule behind it.
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property AdBudgetSection budget: root.controller ? root.controller.adBudget : null
    readonly property bool processed: !!root.budget && root.budget.processed

    PendingActionHeaderCard {
        objectName: "budgetHeader"
        title: root.budget ? root.budget.headerTitle : ""
        iconName: "chartColumn"
        status: root.budget ? root.budget.status : ""
    }
    Text {
        objectName: "budgetContextLine"
        Layout.fillWidth: true
        text: root.budget ? root.budget.contextLine : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }
    ElegantCard {
        Layout.fillWidth: true
        padding: 16
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            visible: !!root.budget && root.budget.spendChange
            spacing: 12
            ElegantStatTile {
                objectName: "todayTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.budget ? root.budget.todayText : ""
                label: qsTr("Today")
            }
            ElegantStatTile {
                objectName: "proposedTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.budget ? root.budget.proposedText : ""
                label: qsTr("Proposed")
            }
        }
        ElegantToneChip {
            objectName: "spendDeltaChip"
            visible: !!root.budget && root.budget.spendChange
            label: root.budget ? root.budget.deltaLabel : ""
            tone: root.budget ? root.budget.deltaTone : ElegantTone.Neutral
        }
        Repeater {
            model: root.budget && !root.budget.spendChange ? root.budget.shiftRows : []
            delegate: RowLayout {
                id: shift
                required property var modelData
                required property int index
                objectName: "shiftRow_" + index
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    text: shift.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(14, 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "shiftAmounts"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    text: shift.modelData.amounts
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
                ElegantToneChip {
                    objectName: "shiftChip"
                    label: shift.modelData.chip
                    tone: shift.modelData.tone
                }
            }
        }
        Text {
            objectName: "emptyShifts"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.budget ? root.budget.emptyShiftsText : ""
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        ElegantSectionLabel {
            Layout.topMargin: 6
            text: qsTr("What I would do next")
        }
        Text {
            objectName: "budgetReason"
            Layout.fillWidth: true
            text: root.budget ? root.budget.reasonText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        ElegantToneChip {
            objectName: "ruleChip"
            visible: label.length > 0
            label: root.budget ? root.budget.ruleChip : ""
            tone: ElegantTone.Neutral
        }
    }
    PendingActionDecisionRow {
        objectName: "budgetDecisionRow"
        visible: !root.processed
        busy: root.controller ? root.controller.isSubmitting : false
        onApproveClicked: root.controller.approveGeneralized()
        onDeclineClicked: root.controller.showRejectDialogGeneralized()
    }
    PendingActionProcessedCard {
        objectName: "budgetProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
