pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One row of an open plan sheet's card, by its kind, inside the row editor its sheet keeps for
// it: the label beside the value (threshold, binding, routine, text) or above it (ladder,
// choice), and the brand-kit line after a content plan's "voice" row. The row's values come from
// the page's list; what it changes goes to its PlanSheetState.
Item {
    id: root
    property PlanSheetState sheet: null
    property RowEditController rowEditor: null
    property string rowKey
    property int kind
    property string label
    property string valueText
    property bool editable
    property bool editing
    property var chips: []
    property var ladderLines: []
    property bool settled
    property string shownText
    property var pillarChips: []
    property bool brandKitAfter
    property bool first
    readonly property bool sideBySide: root.kind !== PlanSheetRowsModel.Ladder && root.kind !== PlanSheetRowsModel.Choice

    implicitHeight: rowColumn.implicitHeight

    PlanSheetSlice {
        anchors.fill: parent
    }
    ColumnLayout {
        id: rowColumn
        objectName: "sheetRow_" + root.rowKey
        x: 24
        width: root.width - 48
        spacing: 0

        Rectangle {
            visible: !root.first
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.withOpacity(AppTheme.black, 0.04)
        }
        RowEditAffordance {
            objectName: "sheetRowEditor"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            controller: root.rowEditor
            lent: true

            // Threshold, binding, routine and text: the label beside the value.
            RowLayout {
                visible: root.sideBySide
                Layout.fillWidth: true
                Layout.maximumWidth: Infinity
                spacing: 16
                Text {
                    Layout.preferredWidth: 220
                    Layout.maximumWidth: 220
                    Layout.alignment: Qt.AlignTop
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0)
                    color: AppTheme.txtSecondary
                    text: root.label
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Infinity
                    Layout.alignment: Qt.AlignTop
                    spacing: 4

                    // Threshold: the number, tapped to edit when editable.
                    RowLayout {
                        visible: root.kind === PlanSheetRowsModel.Threshold && !root.editing
                        spacing: 6
                        Text {
                            objectName: "thresholdValue"
                            text: root.valueText
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 700, 0)
                            color: AppTheme.txtPrimary
                            MouseArea {
                                anchors.fill: parent
                                enabled: root.editable
                                cursorShape: root.editable ? Qt.PointingHandCursor : Qt.ArrowCursor
                                onClicked: root.sheet.startEdit(root.rowKey)
                            }
                        }
                        Icon {
                            visible: root.editable
                            name: "pencil"
                            size: 14
                            color: AppTheme.txtTertiary
                        }
                    }
                    Rectangle {
                        visible: root.kind === PlanSheetRowsModel.Threshold && root.editing
                        implicitWidth: 120
                        implicitHeight: 34
                        radius: 6
                        color: AppTheme.bgSecondary
                        TextField {
                            id: thresholdField
                            objectName: "thresholdField"
                            anchors.fill: parent
                            enabled: root.editing
                            background: null
                            font: AppTheme.font(16, 700, 0)
                            color: AppTheme.txtPrimary
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                            text: root.sheet ? root.sheet.editText.text : ""
                            onTextEdited: root.sheet.editText.text = text
                            onAccepted: root.sheet.commitEdit()
                            onActiveFocusChanged: if (!activeFocus && root.editing) root.sheet.commitEdit()
                            onEnabledChanged: if (enabled) forceActiveFocus()
                        }
                    }

                    // Binding: a check before a settled one.
                    RowLayout {
                        visible: root.kind === PlanSheetRowsModel.Binding
                        spacing: 6
                        Icon {
                            objectName: "bindingCheck"
                            visible: root.settled
                            name: "circleCheck"
                            size: 16
                            color: AppTheme.toneColor(ElegantTone.Success)
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: root.valueText
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 400, 0)
                            color: root.settled ? AppTheme.txtPrimary : AppTheme.txtSecondary
                        }
                    }

                    // Routine and text.
                    Text {
                        objectName: "shownText"
                        visible: root.kind === PlanSheetRowsModel.Routine || root.kind === PlanSheetRowsModel.Text
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.shownText
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 400, 0)
                        color: AppTheme.txtPrimary
                    }
                    PlanSheetGoalChips {
                        objectName: "pillarChips"
                        visible: root.kind === PlanSheetRowsModel.Text && root.pillarChips.length > 0
                        names: root.pillarChips
                    }
                }
            }

            // Ladder and choice: the label above.
            ColumnLayout {
                visible: !root.sideBySide
                Layout.fillWidth: true
                Layout.maximumWidth: Infinity
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.label
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0)
                    color: AppTheme.txtSecondary
                }
                ColumnLayout {
                    visible: root.kind === PlanSheetRowsModel.Ladder
                    Layout.fillWidth: true
                    spacing: 4
                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                    // the whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: ladderColumn
                        Layout.fillWidth: true
                        visible: ladderRepeater.count > 0
                        spacing: 4
                        Repeater {
                            id: ladderRepeater
                            model: root.ladderLines
                            delegate: Text {
                                required property string modelData
                                objectName: "ladderLine"
                                width: ladderColumn.width
                                height: Math.ceil(implicitHeight)
                                wrapMode: Text.Wrap
                                text: modelData
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 400, 0)
                                color: AppTheme.txtPrimary
                            }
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
                PlanSheetChipFlow {
                    visible: root.kind === PlanSheetRowsModel.Choice
                    chips: root.chips
                    onChosen: text => root.sheet.chooseValue(root.rowKey, text)
                }
            }
        }
        RowLayout {
            visible: root.brandKitAfter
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
