pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Ads

// "/ads": the window's campaigns of every supported platform with the assistant's reading of
// them. Every rule is the controller's; this lays them out.
RoutedPage {
    id: root
    objectName: "adsPage"
    required property AdsPageController controller
    background: Rectangle { color: AppTheme.bg }

    // The first load starts once the page has drawn its first frame.
    Timer {
        id: firstFrame
        interval: 0
        onTriggered: root.controller.start()
    }
    Component.onCompleted: firstFrame.start()

    // The scaffold's one action: a forced reload, refused while any load runs (the first too).
    Component {
        id: reloadAction
        ShellIconButton {
            objectName: "adsReload"
            implicitWidth: 40
            implicitHeight: 40
            enabled: root.controller.reloadEnabled
            iconName: "refresh"
            iconSize: 20
            iconColor: enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
            tooltip: qsTr("Reload")
            onTapped: root.controller.reload()
        }
    }

    // The table's cells that are more than a line of text.
    Component {
        id: campaignCell
        Column {
            id: cell
            required property var modelData
            readonly property real room: parent && parent.parent ? parent.parent.width : 240
            width: Math.min(implicitWidth, cell.room)
            spacing: 4
            Text {
                width: Math.min(implicitWidth, cell.room)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: cell.modelData.name
                textFormat: Text.PlainText
                font: AppTheme.font(14, 500)
                color: AppTheme.txtPrimary
            }
            Row {
                spacing: 6
                visible: cell.modelData.locked || cell.modelData.status.length > 0
                ElegantToneChip {
                    objectName: "adsLockedChip"
                    visible: cell.modelData.locked
                    label: qsTr("Locked")
                    tone: ElegantTone.Critical
                    HoverHandler { id: lockHover }
                    ToolTip.visible: lockHover.hovered
                    ToolTip.delay: 400
                    ToolTip.text: cell.modelData.lockReason
                }
                ElegantToneChip {
                    objectName: "adsStatusChip"
                    visible: !cell.modelData.locked && cell.modelData.status.length > 0
                    label: cell.modelData.status
                    tone: cell.modelData.statusTone
                }
                RejectionIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cell.modelData.rejected
                    texts: cell.modelData.rejection
                }
            }
        }
    }
    Component {
        id: accountCell
        Text {
            id: account
            required property var modelData
            readonly property real room: parent && parent.parent ? parent.parent.width : 160
            width: Math.min(implicitWidth, account.room)
            elide: Text.ElideRight
            maximumLineCount: 1
            text: account.modelData.account
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: account.text === "\u2014" ? AppTheme.neutralGrey : AppTheme.txtSecondary
            HoverHandler { id: accountHover }
            ToolTip.visible: accountHover.hovered && account.truncated
            ToolTip.delay: 500
            ToolTip.text: account.text
        }
    }
    Component {
        id: platformCell
        ElegantToneChip {
            required property var modelData
            label: modelData.platform
            tone: ElegantTone.Neutral
        }
    }
    Component {
        id: createdCell
        Text {
            required property var modelData
            text: modelData.created
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: text === "\u2014" ? AppTheme.neutralGrey : AppTheme.txtSecondary
        }
    }
    Component {
        id: impressionsCell
        Text {
            required property var modelData
            text: modelData.impressions
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: text === "\u2014" ? AppTheme.neutralGrey : AppTheme.txtPrimary
        }
    }
    Component {
        id: spendCell
        Text {
            required property var modelData
            text: modelData.spend
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: text === "\u2014" ? AppTheme.neutralGrey : AppTheme.txtPrimary
        }
    }
    Component {
        id: ctrCell
        Text {
            required property var modelData
            objectName: "adsCtr"
            text: modelData.ctr
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: text === "\u2014" ? AppTheme.neutralGrey : AppTheme.toneColor(modelData.ctrTone)
        }
    }
    Component {
        id: actionsCell
        CampaignActionsButton {
            required property var modelData
            actions: root.controller.actionsFor(modelData.source)
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Ads")
        showBackButton: true
        fullWidth: true
        actions: [reloadAction]

        Flickable {
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48
            clip: true

            ColumnLayout {
                id: column
                x: 24
                y: 16
                width: parent.width - 48
                spacing: 16

                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "ads"
                    eyebrow: qsTr("What is your")
                    title: qsTr("Ad spend")
                    description: qsTr("What you're spending on Meta, Google, LinkedIn ads \u2014 and what each rupee is buying you.")
                    example: qsTr("your Meta Ads on the \"vote for change\" creative are getting \u20b94 per click in Coimbatore South.")
                }

                // Until a load has succeeded once; later visits show the kept data at once.
                AdsLoadingSkeleton {
                    objectName: "adsSkeleton"
                    Layout.fillWidth: true
                    visible: root.controller.view === PageView.Loading
                }

                ElegantCard {
                    objectName: "adsError"
                    Layout.fillWidth: true
                    visible: root.controller.view !== PageView.Loading && root.controller.error.length > 0
                    accent: AppTheme.accent
                    padding: 16
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Icon { name: "circleAlert"; size: 20; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Could not load your ads right now")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 500)
                        }
                    }
                }

                ColumnLayout {
                    objectName: "adsBody"
                    Layout.fillWidth: true
                    visible: root.controller.view !== PageView.Loading
                    spacing: 16

                    // The window: three pills, inert with a ring beside them while a refresh runs.
                    RowLayout {
                        objectName: "adsRangePicker"
                        spacing: 4
                        Text {
                            Layout.rightMargin: 8
                            text: qsTr("Looking at")
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        Repeater {
                            model: [{ short: qsTr("7d"), long: qsTr("Last 7 days") }, { short: qsTr("30d"), long: qsTr("Last 30 days") },
                                    { short: qsTr("90d"), long: qsTr("Last 90 days") }]
                            delegate: Rectangle {
                                id: pill
                                required property var modelData
                                required property int index
                                readonly property bool selected: root.controller.rangeIndex === pill.index
                                objectName: "adsRange" + pill.index
                                implicitWidth: pillLabel.implicitWidth + 24
                                implicitHeight: 30
                                radius: 15
                                color: pill.selected ? AppTheme.withOpacity(AppTheme.accent, 0.12)
                                     : pillHover.hovered ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                                border.width: 1
                                border.color: pill.selected ? AppTheme.withOpacity(AppTheme.accent, 0.4) : AppTheme.bdrLight
                                Text {
                                    id: pillLabel
                                    anchors.centerIn: parent
                                    text: pill.modelData.short
                                    textFormat: Text.PlainText
                                    color: pill.selected ? AppTheme.accent : AppTheme.txtPrimary
                                    font: AppTheme.font(13, pill.selected ? 600 : 500)
                                }
                                HoverHandler { id: pillHover }
                                ToolTip.visible: pillHover.hovered
                                ToolTip.delay: 400
                                ToolTip.text: pill.modelData.long
                                TapHandler {
                                    enabled: !root.controller.refreshing
                                    onTapped: root.controller.setRangeIndex(pill.index)
                                }
                            }
                        }
                        CircularLoader {
                            objectName: "adsRangeBusy"
                            Layout.leftMargin: 8
                            visible: root.controller.refreshing
                            size: 16
                            strokeWidth: 2
                        }
                    }

                    SynthesisBlock {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        observations: root.controller.observations
                        recommendations: root.controller.recommendations
                        emptyText: root.controller.emptySynthesis
                    }

                    ElegantListControls {
                        objectName: "adsPlatformFilter"
                        Layout.fillWidth: true
                        filters: [
                            ListControlsDropdown {
                                label: root.controller.platformFilterLabel
                                icon: "sliders"
                                multiSelect: true
                                items: root.controller.platformOptions
                                onSelected: value => root.controller.togglePlatform(Number(value))
                            }
                        ]
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ElegantSectionLabel {
                            objectName: "adsSectionLabel"
                            Layout.fillWidth: true
                            text: root.controller.sectionLabel
                        }
                        // While a refresh runs the old rows stay, dimmed and untouchable.
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: root.controller.table.count > 0 ? table.implicitHeight : emptyCampaigns.implicitHeight
                            enabled: !root.controller.refreshing
                            opacity: root.controller.refreshing ? 0.55 : 1
                            Behavior on opacity { NumberAnimation { duration: 180 } }

                            ElegantCard {
                                id: emptyCampaigns
                                objectName: "adsEmptyCampaigns"
                                width: parent.width
                                visible: root.controller.table.count === 0
                                padding: 16
                                Text {
                                    Layout.fillWidth: true
                                    text: root.controller.emptyCampaignsText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(14, 400)
                                }
                            }
                            ElegantTable {
                                id: table
                                objectName: "adsTable"
                                width: parent.width
                                visible: root.controller.table.count > 0
                                rows: root.controller.table
                                sort: root.controller.sort
                                rowSemanticLabel: row => row.accessibleName
                                columns: {
                                    const out = [
                                        { label: qsTr("Campaign"), size: ElegantTableRules.flex(4), sortable: true, cell: campaignCell },
                                        { label: qsTr("Account"), size: ElegantTableRules.flex(2), sortable: true, cell: accountCell },
                                        { label: qsTr("Platform"), size: ElegantTableRules.content(), sortable: true, cell: platformCell },
                                        { label: qsTr("Created"), size: ElegantTableRules.fixed(110), sortable: true, cell: createdCell },
                                        { label: qsTr("Impressions"), size: ElegantTableRules.fixed(110), align: Qt.AlignRight, sortable: true, cell: impressionsCell },
                                        { label: qsTr("Spend"), size: ElegantTableRules.fixed(100), align: Qt.AlignRight, sortable: true, cell: spendCell },
                                        { label: qsTr("CTR"), size: ElegantTableRules.fixed(80), align: Qt.AlignRight, sortable: true, cell: ctrCell }
                                    ]
                                    if (root.controller.canManage)
                                        out.push({ label: "", size: ElegantTableRules.fixed(36), align: Qt.AlignHCenter, cell: actionsCell })
                                    return out
                                }
                                // The table proposes the next sort; the controller keeps the rule
                                // (a third click on a column clears it).
                                onSortRequested: next => root.controller.sortBy(next ? next.columnIndex
                                                                                      : root.controller.sort.columnIndex)
                                onRowTapped: row => root.controller.openCampaign(row.source)
                            }
                        }
                    }
                }
            }
        }
    }
}
