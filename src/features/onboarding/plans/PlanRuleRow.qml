pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One rule of a plan table: its checkbox, the condition in emphasis with its urgency chip, the
// lines under it (what the assistant does) and the stream chips. A tap anywhere on the row, or
// on the checkbox, toggles it unless locked; a ticked row is tinted with the accent.
//
// The row editor sits around the row, on the "decision-rule" surface with `rowKey` and
// `rulesRowType`, disabled with `editorDisabled`; it reports a rewrite through `patched` (its
// RowPatchResult) and a plan locked in elsewhere through `conflict`.
Item {
    id: root
    property string condition
    property string chipLabel
    property int chipTone: ElegantTone.Neutral
    property var lines: []
    property var streams: []
    property bool ticked: true
    property bool locked: false
    property color accentColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    property string rowKey
    property string rulesRowType
    property bool editorDisabled: true
    property RowPatcher patcher: null
    // Makes the row's editor.
    required property PlanPageController plan
    signal toggled()
    signal patched(var result)
    signal conflict()

    implicitWidth: 480
    implicitHeight: editor.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: root.ticked ? AppTheme.withOpacity(root.accentColor, 0.05) : AppTheme.transparent
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    RowEditAffordance {
        id: editor
        objectName: "ruleEditor"
        controller: root.plan.makeRowEditor(editor)
        width: root.width - 8
        surface: "decision-rule"
        rowKey: root.rowKey
        rulesRowType: root.rulesRowType
        disabled: root.editorDisabled
        patcher: root.patcher
        onPatched: result => root.patched(result)
        onConflict: root.conflict()

        Item {
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 24
            MouseArea {
                anchors.fill: parent
                enabled: !root.locked
                cursorShape: Qt.PointingHandCursor
                onClicked: root.toggled()
            }
            RowLayout {
                id: body
                x: 16
                y: 12
                width: parent.width - 20
                spacing: 12
                PlanRuleCheck {
                    objectName: "ruleCheck"
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1
                    checked: root.ticked
                    enabled: !root.locked
                    onToggled: root.toggled()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            objectName: "ruleCondition"
                            Layout.fillWidth: true
                            text: root.condition
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(15, 600, 0)
                            color: AppTheme.txtPrimary
                        }
                        ElegantToneChip {
                            objectName: "ruleChip"
                            Layout.alignment: Qt.AlignTop
                            visible: root.chipLabel.length > 0
                            label: root.chipLabel
                            tone: root.chipTone
                        }
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                    // the whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: linesColumn
                        Layout.fillWidth: true
                        visible: linesRepeater.count > 0
                        spacing: 4
                        Repeater {
                            id: linesRepeater
                            model: root.lines
                            delegate: Text {
                                id: line
                                required property string modelData
                                objectName: "ruleLine"
                                width: linesColumn.width
                                height: Math.ceil(implicitHeight)
                                text: line.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.bodyMedium
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                    Flow {
                        objectName: "ruleStreams"
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        visible: root.streams.length > 0
                        spacing: 4
                        Repeater {
                            model: root.streams
                            delegate: ElegantToneChip {
                                id: streamChip
                                required property string modelData
                                objectName: "streamChip"
                                label: streamChip.modelData
                                tone: ElegantTone.Neutral
                            }
                        }
                    }
                }
            }
        }
    }
}
