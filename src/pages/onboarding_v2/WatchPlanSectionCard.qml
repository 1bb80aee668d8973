pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// One section of the watch plan: its title, its rows (a tick, the title with the reason, the
// identifier and the goals, and the cadence chip or "as it happens"), each in the row editor,
// and the add row. Everything it shows and changes is its WatchSectionState's.
ElegantCard {
    id: root
    property WatchSectionState section: null
    property RowPatcher patcher: null
    padding: 16
    spacing: 0

    ElegantSectionLabel {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        text: root.section ? root.section.title : ""
    }
    Repeater {
        model: root.section ? root.section.rows : null
        delegate: ColumnLayout {
            id: watchRow
            required property int index
            required property string title
            required property string rationale
            required property string identifierLine
            required property var goalChips
            required property bool selected
            required property bool odd
            required property bool hasCadence
            required property string cadenceLabel
            required property var cadenceItems
            required property var snapshot
            required property bool first
            objectName: "watchRow"
            Layout.fillWidth: true
            spacing: 0
            ElegantDivider { Layout.fillWidth: true; visible: !watchRow.first }
            RowEditAffordance {
                Layout.fillWidth: true
                surface: "watch-row"
                row: watchRow.snapshot
                patcher: root.patcher
                onPatched: result => root.section.applyPatch(watchRow.index, result)
                Rectangle {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Infinity
                    implicitHeight: rowLine.implicitHeight + 32
                    radius: 8
                    color: watchRow.selected ? AppTheme.withOpacity(AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark), 0.05)
                                             : watchRow.odd ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
                    Behavior on color { ColorAnimation { duration: 150 } }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.section.toggle(watchRow.index)
                    }
                    RowLayout {
                        id: rowLine
                        x: 12
                        y: 16
                        width: parent.width - 24
                        spacing: 12
                        OnboardingTickBox {
                            objectName: "watchTick"
                            Layout.alignment: Qt.AlignTop
                            checked: watchRow.selected
                            onToggled: root.section.toggle(watchRow.index)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "watchTitle"
                                Layout.fillWidth: true
                                text: watchRow.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(15, 600, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                visible: watchRow.rationale.length > 0
                                Layout.fillWidth: true
                                text: watchRow.rationale
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                id: identifierText
                                objectName: "watchIdentifier"
                                visible: watchRow.identifierLine.length > 0
                                Layout.fillWidth: true
                                text: watchRow.identifierLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.bodySmall
                                color: AppTheme.txtTertiary
                                HoverHandler { id: identifierHover }
                                ToolTip.visible: identifierHover.hovered
                                ToolTip.delay: 500
                                ToolTip.text: watchRow.identifierLine
                            }
                            Flow {
                                visible: watchRow.goalChips.length > 0
                                Layout.fillWidth: true
                                spacing: 4
                                Repeater {
                                    model: watchRow.goalChips
                                    delegate: ElegantToneChip {
                                        required property string modelData
                                        label: modelData
                                        tone: ElegantTone.Neutral
                                    }
                                }
                            }
                        }
                        Item {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: watchRow.hasCadence ? cadenceChip.implicitWidth : happens.implicitWidth
                            implicitHeight: Math.max(cadenceChip.implicitHeight, happens.implicitHeight)
                            ElegantToneChip {
                                id: cadenceChip
                                objectName: "cadenceChip"
                                visible: watchRow.hasCadence
                                label: watchRow.cadenceLabel
                                tone: ElegantTone.Neutral
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: cadenceMenu.show()
                                }
                                ElegantPopup {
                                    id: cadenceMenu
                                    anchorItem: cadenceChip
                                    menuWidth: 200
                                    items: watchRow.cadenceItems
                                    onSelected: value => root.section.setCadence(watchRow.index, value)
                                }
                            }
                            Text {
                                id: happens
                                visible: !watchRow.hasCadence
                                text: "as it happens"
                                textFormat: Text.PlainText
                                font: AppTheme.bodySmall
                                color: AppTheme.txtTertiary
                            }
                        }
                    }
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        // The hint itself starts with "+".
        TextField {
            objectName: "watchAddField"
            Layout.fillWidth: true
            background: null
            placeholderText: root.section ? root.section.addHint : ""
            placeholderTextColor: AppTheme.txtTertiary
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
            text: root.section ? root.section.addText.text : ""
            onTextEdited: root.section.addText.text = text
            onAccepted: root.section.addTyped()
        }
    }
}
