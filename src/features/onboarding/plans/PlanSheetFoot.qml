pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The bottom of an open plan sheet's card: its questions (choices, and budgets with their amount),
// the error note and "Approve plan".
Item {
    id: root
    property PlanSheetState sheet: null
    signal approveClicked()

    implicitHeight: column.implicitHeight + 24

    PlanSheetSlice {
        anchors.fill: parent
        roundBottom: true
    }
    ColumnLayout {
        id: column
        x: 24
        width: root.width - 48
        spacing: 0

        ElegantSectionLabel {
            objectName: "questionsLabel"
            visible: !!root.sheet && root.sheet.questionsLabel.length > 0
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            text: root.sheet ? root.sheet.questionsLabel : ""
        }
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: questionsColumn
            Layout.fillWidth: true
            // Each question kept the twelve pixels under it, the last one too.
            Layout.bottomMargin: 12
            visible: questionsRepeater.count > 0
            spacing: 12
            Repeater {
                id: questionsRepeater
                model: root.sheet ? root.sheet.questions : []
                delegate: ColumnLayout {
                    id: question
                    required property var modelData
                    objectName: "sheetQuestion_" + question.modelData.key
                    width: questionsColumn.width
                    height: Math.ceil(implicitHeight)
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: question.modelData.label
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 400, 0)
                        color: AppTheme.txtPrimary
                    }
                    PlanSheetChipFlow {
                        visible: !question.modelData.budget
                        chips: question.modelData.chips
                        onChosen: text => root.sheet.answer(question.modelData.key, text)
                    }
                    Flow {
                        visible: question.modelData.budget
                        Layout.fillWidth: true
                        spacing: 8
                        PlanSheetChip {
                            objectName: "budgetYes"
                            text: "Yes"
                            selected: question.modelData.budgetYes
                            tappable: true
                            onTapped: root.sheet.chooseBudget(question.modelData.key, true)
                        }
                        PlanSheetChip {
                            objectName: "budgetNo"
                            text: "Not for now"
                            selected: question.modelData.budgetNo
                            tappable: true
                            onTapped: root.sheet.chooseBudget(question.modelData.key, false)
                        }
                        Row {
                            visible: question.modelData.budgetYes
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "₹"
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 400, 0)
                                color: AppTheme.txtSecondary
                            }
                            Rectangle {
                                width: 120
                                height: 34
                                radius: 6
                                color: AppTheme.bgSecondary
                                TextField {
                                    objectName: "budgetAmount"
                                    anchors.fill: parent
                                    background: null
                                    placeholderText: "amount"
                                    placeholderTextColor: AppTheme.txtTertiary
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                    inputMethodHints: Qt.ImhDigitsOnly
                                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                                    text: question.modelData.amount ? question.modelData.amount.text : ""
                                    onTextEdited: question.modelData.amount.text = text
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "per month"
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 400, 0)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
            }
        }

        ElegantAdvisoryCard {
            objectName: "sheetError"
            visible: !!root.sheet && root.sheet.error.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 12
            label: "Error"
            body: root.sheet ? root.sheet.error : ""
            tone: ElegantTone.Critical
        }
        PrimaryButton {
            objectName: "approvePlan"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignRight
            implicitHeight: 44
            enabled: !!root.sheet && root.sheet.canApprove
            text: root.sheet && root.sheet.approving ? "" : "Approve plan"
            onClicked: root.approveClicked()
            CircularLoader {
                anchors.centerIn: parent
                visible: !!root.sheet && root.sheet.approving
                size: 18
                strokeWidth: 2
                color: AppTheme.white
            }
        }
    }
}
