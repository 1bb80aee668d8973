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

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Ads")
        showBackButton: true
        fullWidth: true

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

                RowLayout {
                    spacing: 8
                    Repeater {
                        model: [qsTr("7d"), qsTr("30d"), qsTr("90d")]
                        delegate: Button {
                            id: pill
                            required property string modelData
                            required property int index
                            objectName: "adsRange" + index
                            text: modelData
                            checkable: true
                            checked: root.controller.rangeIndex === index
                            enabled: !root.controller.refreshing
                            onClicked: root.controller.setRangeIndex(index)
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "adsReload"
                        text: qsTr("Reload")
                        enabled: root.controller.reloadEnabled
                        onClicked: root.controller.reload()
                    }
                }

                Text {
                    objectName: "adsError"
                    visible: root.controller.error.length > 0
                    text: root.controller.error
                    textFormat: Text.PlainText
                    color: AppTheme.criticalRed
                }

                Text {
                    visible: root.controller.view === PageView.Loading
                    text: qsTr("Loading your campaigns…")
                    color: AppTheme.txtSecondary
                }

                Text {
                    text: qsTr("What I am seeing")
                    font.weight: Font.DemiBold
                    color: AppTheme.txtSecondary
                    visible: root.controller.view !== PageView.Loading
                }
                Repeater {
                    model: root.controller.observations
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "\u2022 " + modelData
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                    }
                }
                Text {
                    visible: root.controller.view !== PageView.Loading && root.controller.observations.length === 0
                             && root.controller.recommendations.length === 0
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: root.controller.emptySynthesis
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                }
                Text {
                    visible: root.controller.recommendations.length > 0
                    text: qsTr("What I would do next")
                    font.weight: Font.DemiBold
                    color: AppTheme.txtSecondary
                }
                Repeater {
                    model: root.controller.recommendations
                    delegate: Text {
                        required property var modelData
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: modelData.label + " \u2014 " + modelData.text
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                    }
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

                Text {
                    objectName: "adsSectionLabel"
                    text: root.controller.sectionLabel
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "adsEmptyCampaigns"
                    visible: root.controller.view !== PageView.Loading && root.controller.rows.length === 0
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: root.controller.emptyCampaignsText
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                }
                ColumnLayout {
                    objectName: "adsTable"
                    Layout.fillWidth: true
                    spacing: 4
                    visible: root.controller.rows.length > 0
                    opacity: root.controller.refreshing ? 0.55 : 1
                    Behavior on opacity { NumberAnimation { duration: 180 } }
                    // The headers: a click sorts descending, then ascending, then not at all.
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        spacing: 12
                        enabled: !root.controller.refreshing
                        Repeater {
                            model: [
                                { label: qsTr("Campaign"), width: -1, right: false },
                                { label: qsTr("Account"), width: 140, right: false },
                                { label: qsTr("Platform"), width: 70, right: false },
                                { label: qsTr("Created"), width: 100, right: false },
                                { label: qsTr("Impressions"), width: 80, right: true },
                                { label: qsTr("Spend"), width: 80, right: true },
                                { label: qsTr("CTR"), width: 60, right: true }
                            ]
                            delegate: Text {
                                id: header
                                required property var modelData
                                required property int index
                                objectName: "adsHeader" + index
                                Layout.fillWidth: header.modelData.width < 0
                                Layout.preferredWidth: header.modelData.width < 0 ? -1 : header.modelData.width
                                horizontalAlignment: header.modelData.right ? Text.AlignRight : Text.AlignLeft
                                readonly property int direction: ElegantTableRules.indicatorDirection(root.controller.sort, index)
                                text: header.modelData.label
                                      + (header.direction === ElegantSortDirection.Descending ? " \u2193"
                                         : header.direction === ElegantSortDirection.Ascending ? " \u2191" : "")
                                textFormat: Text.PlainText
                                font.weight: Font.DemiBold
                                color: AppTheme.txtSecondary
                                TapHandler { onTapped: root.controller.sortBy(header.index) }
                            }
                        }
                        Item { visible: root.controller.canManage; Layout.preferredWidth: 32 }
                    }
                    Repeater {
                        model: root.controller.rows
                        delegate: ItemDelegate {
                            id: row
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            enabled: !root.controller.refreshing
                            Accessible.name: row.modelData.accessibleName
                            onClicked: root.controller.openCampaign(row.modelData.source)
                            contentItem: RowLayout {
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        Layout.fillWidth: true
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        text: row.modelData.name
                                        textFormat: Text.PlainText
                                        font.weight: Font.Medium
                                        color: AppTheme.txtPrimary
                                    }
                                    RowLayout {
                                        spacing: 6
                                        visible: row.modelData.locked || row.modelData.status.length > 0
                                        ElegantToneChip {
                                            objectName: "adsLockedChip"
                                            visible: row.modelData.locked
                                            label: qsTr("Locked")
                                            tone: ElegantTone.Critical
                                            HoverHandler { id: lockHover }
                                            ToolTip.visible: lockHover.hovered
                                            ToolTip.delay: 400
                                            ToolTip.text: row.modelData.lockReason
                                        }
                                        ElegantToneChip {
                                            objectName: "adsStatusChip"
                                            visible: !row.modelData.locked && row.modelData.status.length > 0
                                            label: row.modelData.status
                                            tone: row.modelData.statusTone
                                        }
                                        RejectionIndicator {
                                            visible: row.modelData.rejected
                                            Layout.leftMargin: 6
                                            texts: row.modelData.rejection
                                        }
                                    }
                                }
                                Text { text: row.modelData.account; textFormat: Text.PlainText; color: AppTheme.txtSecondary; Layout.preferredWidth: 140; elide: Text.ElideRight }
                                Text { text: row.modelData.platform; textFormat: Text.PlainText; color: AppTheme.txtSecondary; Layout.preferredWidth: 70 }
                                Text { text: row.modelData.created; textFormat: Text.PlainText; color: AppTheme.txtSecondary; Layout.preferredWidth: 100 }
                                Text { text: row.modelData.impressions; textFormat: Text.PlainText; color: AppTheme.txtPrimary; Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight }
                                Text { text: row.modelData.spend; textFormat: Text.PlainText; color: AppTheme.txtPrimary; Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight }
                                Text { text: row.modelData.ctr; textFormat: Text.PlainText; color: AppTheme.txtPrimary; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
                                // The row's actions, for a user who may change campaigns.
                                Loader {
                                    objectName: "adsRowActions"
                                    active: root.controller.canManage
                                    visible: active
                                    Layout.preferredWidth: 32
                                    sourceComponent: CampaignActionsButton {
                                        actions: root.controller.actionsFor(row.modelData.source)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
