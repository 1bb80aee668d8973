pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// One plan sheet: open, its title with the goals it serves, its rows by kind (each in the row
// editor), its questions, the error note and "Approve plan"; approved, a short card with the
// locked-in line. Everything it shows and changes is its PlanSheetState's.
Item {
    id: root
    property PlanSheetState sheet: null
    property RowPatcher patcher: null
    signal approveClicked()
    signal rowPatched(string rowKey, var result)
    signal conflict()

    implicitHeight: root.sheet && root.sheet.approved ? approvedCard.implicitHeight : openCard.implicitHeight

    component SideLabel: Text {
        Layout.preferredWidth: 220
        Layout.maximumWidth: 220
        Layout.alignment: Qt.AlignTop
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: AppTheme.font(16, 400, 0)
        color: AppTheme.txtSecondary
    }
    component ChipFlow: Flow {
        id: chipFlow
        property var chips: []
        signal chosen(string text)
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: chipFlow.chips
            delegate: PlanSheetChip {
                required property var modelData
                objectName: "sheetChip"
                text: modelData.text
                selected: modelData.selected
                tappable: modelData.tappable
                onTapped: chipFlow.chosen(modelData.text)
            }
        }
    }
    component GoalChips: Flow {
        id: goalFlow
        property var names: []
        Layout.fillWidth: true
        visible: goalFlow.names.length > 0
        spacing: 4
        Repeater {
            model: goalFlow.names
            delegate: ElegantToneChip {
                required property string modelData
                objectName: "goalChip"
                label: modelData
                tone: ElegantTone.Neutral
            }
        }
    }

    ElegantCard {
        id: openCard
        objectName: "sheetOpenCard"
        visible: !!root.sheet && !root.sheet.approved
        width: root.width
        padding: 24
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                visible: !!root.sheet && root.sheet.isContentPlan
                name: "fileText"
                size: 20
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.sheet ? root.sheet.title : ""
                textFormat: Text.PlainText
                font: AppTheme.font(20, 600, 0)
                color: AppTheme.txtPrimary
            }
        }
        GoalChips {
            objectName: "sheetGoalChips"
            Layout.topMargin: 8
            names: root.sheet ? root.sheet.goalChips : []
        }

        Item { implicitHeight: 16 }
        Repeater {
            model: root.sheet ? root.sheet.rows : null
            delegate: ColumnLayout {
                id: rowItem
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
                readonly property bool sideBySide: rowItem.kind !== PlanSheetRowsModel.Ladder && rowItem.kind !== PlanSheetRowsModel.Choice
                objectName: "sheetRow_" + rowItem.rowKey
                Layout.fillWidth: true
                spacing: 0

                Rectangle {
                    visible: !rowItem.first
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: AppTheme.withOpacity(AppTheme.black, 0.04)
                }
                RowEditAffordance {
                    objectName: "sheetRowEditor"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.bottomMargin: 16
                    surface: "plan-sheet"
                    sheetId: root.sheet ? root.sheet.sheetId : ""
                    rowKey: rowItem.rowKey
                    disabled: !root.sheet || root.sheet.approved
                    patcher: root.patcher
                    onPatched: result => root.rowPatched(rowItem.rowKey, result)
                    onConflict: root.conflict()

                    // Threshold, binding, routine and text: the label beside the value.
                    RowLayout {
                        visible: rowItem.sideBySide
                        Layout.fillWidth: true
                        Layout.maximumWidth: Infinity
                        spacing: 16
                        SideLabel { text: rowItem.label }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.maximumWidth: Infinity
                            Layout.alignment: Qt.AlignTop
                            spacing: 4

                            // Threshold: the number, tapped to edit when editable.
                            RowLayout {
                                visible: rowItem.kind === PlanSheetRowsModel.Threshold && !rowItem.editing
                                spacing: 6
                                Text {
                                    objectName: "thresholdValue"
                                    text: rowItem.valueText
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 700, 0)
                                    color: AppTheme.txtPrimary
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: rowItem.editable
                                        cursorShape: rowItem.editable ? Qt.PointingHandCursor : Qt.ArrowCursor
                                        onClicked: root.sheet.startEdit(rowItem.rowKey)
                                    }
                                }
                                Icon {
                                    visible: rowItem.editable
                                    name: "pencil"
                                    size: 14
                                    color: AppTheme.txtTertiary
                                }
                            }
                            Rectangle {
                                visible: rowItem.kind === PlanSheetRowsModel.Threshold && rowItem.editing
                                implicitWidth: 120
                                implicitHeight: 34
                                radius: 6
                                color: AppTheme.bgSecondary
                                TextField {
                                    id: thresholdField
                                    objectName: "thresholdField"
                                    anchors.fill: parent
                                    enabled: rowItem.editing
                                    background: null
                                    font: AppTheme.font(16, 700, 0)
                                    color: AppTheme.txtPrimary
                                    inputMethodHints: Qt.ImhDigitsOnly
                                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                                    text: root.sheet ? root.sheet.editText.text : ""
                                    onTextEdited: root.sheet.editText.text = text
                                    onAccepted: root.sheet.commitEdit()
                                    onActiveFocusChanged: if (!activeFocus && rowItem.editing) root.sheet.commitEdit()
                                    onEnabledChanged: if (enabled) forceActiveFocus()
                                }
                            }

                            // Binding: a check before a settled one.
                            RowLayout {
                                visible: rowItem.kind === PlanSheetRowsModel.Binding
                                spacing: 6
                                Icon {
                                    objectName: "bindingCheck"
                                    visible: rowItem.settled
                                    name: "circleCheck"
                                    size: 16
                                    color: AppTheme.toneColor(ElegantTone.Success)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: rowItem.valueText
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 400, 0)
                                    color: rowItem.settled ? AppTheme.txtPrimary : AppTheme.txtSecondary
                                }
                            }

                            // Routine and text.
                            Text {
                                objectName: "shownText"
                                visible: rowItem.kind === PlanSheetRowsModel.Routine || rowItem.kind === PlanSheetRowsModel.Text
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: rowItem.shownText
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 400, 0)
                                color: AppTheme.txtPrimary
                            }
                            GoalChips {
                                objectName: "pillarChips"
                                visible: rowItem.kind === PlanSheetRowsModel.Text && rowItem.pillarChips.length > 0
                                names: rowItem.pillarChips
                            }
                        }
                    }

                    // Ladder and choice: the label above.
                    ColumnLayout {
                        visible: !rowItem.sideBySide
                        Layout.fillWidth: true
                        Layout.maximumWidth: Infinity
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: rowItem.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 400, 0)
                            color: AppTheme.txtSecondary
                        }
                        ColumnLayout {
                            visible: rowItem.kind === PlanSheetRowsModel.Ladder
                            Layout.fillWidth: true
                            spacing: 4
                            Repeater {
                                model: rowItem.ladderLines
                                delegate: Text {
                                    required property string modelData
                                    objectName: "ladderLine"
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: modelData
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(16, 400, 0)
                                    color: AppTheme.txtPrimary
                                }
                            }
                            Text {
                                Layout.topMargin: 4
                                text: "Nothing goes out without your approval."
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 400, 0)
                                color: AppTheme.txtTertiary
                            }
                        }
                        ChipFlow {
                            visible: rowItem.kind === PlanSheetRowsModel.Choice
                            chips: rowItem.chips
                            onChosen: text => root.sheet.chooseValue(rowItem.rowKey, text)
                        }
                    }
                }
                RowLayout {
                    visible: rowItem.brandKitAfter
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    spacing: 6
                    Icon {
                        name: "sparkles"
                        size: 12
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        objectName: "brandKitLine"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Add your brand kit later in setup for tighter drafts."
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.family: AppTheme.fontFamily
                        font.italic: true
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }

        ElegantSectionLabel {
            objectName: "questionsLabel"
            visible: !!root.sheet && root.sheet.questionsLabel.length > 0
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            text: root.sheet ? root.sheet.questionsLabel : ""
        }
        Repeater {
            model: root.sheet ? root.sheet.questions : []
            delegate: ColumnLayout {
                id: question
                required property var modelData
                objectName: "sheetQuestion_" + question.modelData.key
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: question.modelData.label
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0)
                    color: AppTheme.txtPrimary
                }
                ChipFlow {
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

    ElegantCard {
        id: approvedCard
        objectName: "sheetApprovedCard"
        visible: !!root.sheet && root.sheet.approved
        width: root.width
        padding: 20
        accent: AppTheme.toneColor(ElegantTone.Success)
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignTop
                name: "circleCheck"
                size: 20
                color: AppTheme.toneColor(ElegantTone.Success)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 6
                    Icon {
                        visible: !!root.sheet && root.sheet.isContentPlan
                        name: "fileText"
                        size: 16
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.sheet ? root.sheet.title : ""
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                }
                Text {
                    objectName: "sheetStatusLine"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.sheet ? root.sheet.statusLine : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400, 0)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
