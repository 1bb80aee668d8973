// A row entry makes the row, an add entry the field, each through a Loader; Qt 6.4 refuses bound
// components in Loaders, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One entry of the watch plan's list: a row of a section (a tick, the title with the reason, the
// identifier and the goals, and the cadence chip or "as it happens", in the row editor) or the
// section's add row. Everything it shows and changes is its WatchSectionState's. The section's
// card is drawn a slice an entry: the first row carries its top and the section's title, the add
// row its bottom and the gap to the next card.
Item {
    id: root
    // The model's roles, which the list's delegate makes required.
    property int entry: WatchPlanEntries.SourceRow
    property WatchSectionState section: null
    property int rowIndex: 0
    property string title
    property string rationale
    property string identifierLine
    property var goalChips: []
    property bool selected: false
    property bool odd: false
    property bool hasCadence: false
    property string cadenceLabel
    property var cadenceItems: []
    property var snapshot
    property bool first: false
    // The card's width, centred in the entry.
    property real cardWidth: width
    property RowPatcher patcher: null
    // Makes the row's editor.
    required property PlanPageController plan
    readonly property bool adding: root.entry === WatchPlanEntries.AddRow
    readonly property real cardGap: 16
    // How far the card's slice runs on past the edges it shares with its neighbours (the clip
    // hides it), and the room the shadow takes around the card.
    readonly property real overrun: 16
    readonly property real shadowRoom: 8

    objectName: root.adding ? "watchAddEntry" : "watchRow"
    implicitHeight: body.implicitHeight + (root.adding ? root.cardGap : 0)
    height: implicitHeight

    Item {
        x: (root.width - root.cardWidth) / 2 - root.shadowRoom
        y: root.first ? -root.shadowRoom : 0
        width: root.cardWidth + 2 * root.shadowRoom
        height: body.implicitHeight + (root.first ? root.shadowRoom : 0) + (root.adding ? root.shadowRoom : 0)
        clip: true
        Item {
            x: root.shadowRoom
            y: root.first ? root.shadowRoom : -root.overrun
            width: root.cardWidth
            height: body.implicitHeight + (root.first ? 0 : root.overrun) + (root.adding ? 0 : root.overrun)
            BoxShadow {
                anchors.fill: parent
                radius: 6
                shadows: AppTheme.elevationShadow(ElegantElevation.Standard)
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: AppTheme.bgCard
            }
        }
    }

    Column {
        id: body
        x: (root.width - root.cardWidth) / 2 + 16
        width: root.cardWidth - 32
        topPadding: root.first ? 16 : 0
        bottomPadding: root.adding ? 16 : 0

        ElegantSectionLabel {
            visible: root.first
            width: parent.width
            bottomPadding: 8
            text: root.section ? root.section.title : ""
        }
        ElegantDivider {
            visible: !root.adding && !root.first
            width: parent.width
        }
        Loader {
            objectName: "watchRowLoader"
            active: !root.adding
            visible: active
            width: parent.width
            sourceComponent: rowComponent
        }
        Loader {
            active: root.adding
            visible: active
            width: parent.width
            sourceComponent: addComponent
        }
    }

    Component {
        id: rowComponent
        RowEditAffordance {
            id: rowEditor
            controller: root.plan.makeRowEditor(rowEditor)
            surface: "watch-row"
            row: root.snapshot
            patcher: root.patcher
            onPatched: result => root.section.applyPatch(root.rowIndex, result)
            Rectangle {
                Layout.fillWidth: true
                Layout.maximumWidth: Infinity
                implicitHeight: rowLine.implicitHeight + 32
                radius: 8
                color: root.selected ? AppTheme.withOpacity(AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark), 0.05)
                                     : root.odd ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
                Behavior on color { ColorAnimation { duration: 150 } }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.section.toggle(root.rowIndex)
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
                        checked: root.selected
                        onToggled: root.section.toggle(root.rowIndex)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "watchTitle"
                            Layout.fillWidth: true
                            text: root.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(15, 600, 0)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            visible: root.rationale.length > 0
                            Layout.fillWidth: true
                            text: root.rationale
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            objectName: "watchIdentifier"
                            visible: root.identifierLine.length > 0
                            Layout.fillWidth: true
                            text: root.identifierLine
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                            HoverHandler { id: identifierHover }
                            ToolTip.visible: identifierHover.hovered
                            ToolTip.delay: 500
                            ToolTip.text: root.identifierLine
                        }
                        Flow {
                            visible: root.goalChips.length > 0
                            Layout.fillWidth: true
                            spacing: 4
                            Repeater {
                                model: root.goalChips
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
                        implicitWidth: root.hasCadence ? cadenceChip.implicitWidth : happens.implicitWidth
                        implicitHeight: Math.max(cadenceChip.implicitHeight, happens.implicitHeight)
                        ElegantToneChip {
                            id: cadenceChip
                            objectName: "cadenceChip"
                            visible: root.hasCadence
                            label: root.cadenceLabel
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
                                items: root.cadenceItems
                                onSelected: value => root.section.setCadence(root.rowIndex, value)
                            }
                        }
                        Text {
                            id: happens
                            visible: !root.hasCadence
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
    Component {
        id: addComponent
        Item {
            implicitHeight: addField.implicitHeight + 8
            // The hint itself starts with "+".
            TextField {
                id: addField
                objectName: "watchAddField"
                y: 8
                width: parent.width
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
}
