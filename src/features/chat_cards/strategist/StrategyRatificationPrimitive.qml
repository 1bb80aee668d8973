pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A plan to ratify: its title and summary, then up to four sections of which at most one is
// open (what is tracked, how often, what is done, why it should work), and the two answers.
// The first section is open at first; the open section survives a new display record.
Item {
    id: root
    objectName: "strategyRatificationPrimitive"
    property var display: ({})
    signal primaryRequested()
    signal secondaryRequested()

    property int openIndex: 0
    readonly property var sections: StrategistRules.sections(root.display)
    readonly property bool wide: PageLayout.isExpanded(root.width)

    function openSection(index) { root.openIndex = StrategistRules.toggledSection(root.openIndex, index) }

    implicitWidth: 560
    implicitHeight: card.implicitHeight

    component ChipPill: Rectangle {
        id: pill
        property string kind
        property string label
        readonly property var look: StrategistRules.chipStyle(pill.kind)
        readonly property color base: pill.look.brand ? pill.look.color : AppTheme.txtTertiary
        // Dark brand colours (X's near-black) read as the primary text on the dark surface.
        readonly property color tint: !AppTheme.isDark || !pill.look.brand ? pill.base
                                    : pill.base.hslLightness < 0.3 ? AppTheme.txtPrimary : AppTheme.accentAdapted(pill.base, true)
        objectName: "chipPill"
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: 30
        radius: 15
        color: AppTheme.withOpacity(pill.tint, 0.1)
        border.width: pill.look.brand ? 1 : 0
        border.color: AppTheme.withOpacity(pill.tint, 0.35)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(pill.look.providerIcon).length > 0 && RowLabels.assetExists(pill.look.providerIcon)
                source: visible ? "qrc:/" + pill.look.providerIcon : ""
                sourceSize.width: 14
                sourceSize.height: 14
                width: 14
                height: 14
            }
            Icon {
                objectName: "chipNeutralIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: !(String(pill.look.providerIcon).length > 0 && RowLabels.assetExists(pill.look.providerIcon))
                name: String(pill.look.icon)
                size: 14
                color: AppTheme.txtSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pill.label
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: pill.look.brand ? pill.tint : AppTheme.txtPrimary
            }
        }
    }

    ElegantCard {
        id: card
        width: root.width
        padding: root.wide ? 28 : 20
        radius: 16
        spacing: 12

        Text {
            objectName: "primitiveTitle"
            Layout.fillWidth: true
            text: String(root.display.title || "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(22, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: String(root.display.summary || "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        Repeater {
            model: root.sections
            delegate: ElegantAccordion {
                id: section
                required property var modelData
                required property int index
                objectName: "section_" + String(section.modelData.key)
                Layout.fillWidth: true
                expanded: section.index === root.openIndex
                onExpansionRequested: root.openSection(section.index)
                header: RowLayout {
                    width: parent ? parent.width : 0
                    spacing: 8
                    Icon { name: String(section.modelData.icon); size: 14; color: AppTheme.accentDeep }
                    Text {
                        Layout.fillWidth: true
                        text: String(section.modelData.title).toUpperCase()
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(12, 700, 0.6)
                        color: AppTheme.accentDeep
                    }
                    Text {
                        objectName: "sectionCount"
                        visible: Number(section.modelData.count) >= 0
                        text: String(section.modelData.count)
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600)
                        color: AppTheme.txtTertiary
                    }
                }
                ColumnLayout {
                    width: parent ? parent.width : 0
                    spacing: 8
                    // Track: one group after another.
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: accountGroupsColumn
                        Layout.fillWidth: true
                        visible: accountGroupsRepeater.count > 0
                        spacing: 8
                        Repeater {
                            id: accountGroupsRepeater
                            model: section.modelData.part === RatificationSection.Track ? (root.display.accountGroups || []) : []
                            delegate: ColumnLayout {
                                id: group
                                required property var modelData
                                width: accountGroupsColumn.width
                                spacing: 6
                                Text {
                                    text: String(group.modelData.label).toUpperCase()
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(11, 700, 0.6)
                                    color: AppTheme.txtSecondary
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Repeater {
                                        model: group.modelData.accounts
                                        delegate: ChipPill {
                                            required property var modelData
                                            kind: String(modelData.kind)
                                            label: String(modelData.label)
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Text {
                        visible: section.modelData.part === RatificationSection.Cadence || section.modelData.part === RatificationSection.Narrative
                        Layout.fillWidth: true
                        text: section.modelData.part === RatificationSection.Cadence ? String(root.display.cadenceText || "")
                                                                   : String(root.display.body || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: actionsColumn
                        Layout.fillWidth: true
                        visible: actionsRepeater.count > 0
                        spacing: 8
                        Repeater {
                            id: actionsRepeater
                            model: section.modelData.part === RatificationSection.Actions ? (root.display.actions || []) : []
                            delegate: RowLayout {
                                id: action
                                required property var modelData
                                width: actionsColumn.width
                                spacing: 10
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 7
                                    implicitWidth: 6
                                    implicitHeight: 6
                                    radius: 3
                                    color: AppTheme.accent
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: String(action.modelData)
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: AppTheme.font(14)
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
            }
        }
        GridLayout {
            objectName: "ratificationActions"
            Layout.fillWidth: true
            Layout.topMargin: 8
            columns: root.wide ? 3 : 1
            rowSpacing: 8
            columnSpacing: 8
            Item { visible: root.wide; Layout.row: 0; Layout.column: 0; Layout.fillWidth: true }
            TextActionButton {
                objectName: "secondaryAction"
                Layout.row: root.wide ? 0 : 1
                Layout.column: root.wide ? 1 : 0
                Layout.alignment: root.wide ? Qt.AlignRight : Qt.AlignHCenter
                text: String(root.display.secondaryLabel || "")
                onClicked: root.secondaryRequested()
            }
            PrimaryButton {
                objectName: "primaryAction"
                Layout.row: 0
                Layout.column: root.wide ? 2 : 0
                Layout.fillWidth: !root.wide
                text: String(root.display.primaryLabel || "")
                onClicked: root.primaryRequested()
            }
        }
    }
}
