pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Ads

// "/ads/<platform>/<campaign id>": one campaign, read-only. Every text and figure is the
// controller's; this lays them out.
RoutedPage {
    id: root
    objectName: "adDetailPage"
    required property AdDetailController controller
    background: Rectangle { color: AppTheme.bg }

    // The load and the audiences start once the page has drawn its first frame.
    Timer {
        id: firstFrame
        interval: 0
        onTriggered: root.controller.start()
    }
    Component.onCompleted: firstFrame.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true

        AdDetailSkeleton {
            objectName: "adDetailSkeleton"
            anchors.fill: parent
            visible: root.controller.view === AdDetailController.Loading
        }

        ColumnLayout {
            objectName: "adDetailNotFound"
            anchors.centerIn: parent
            visible: root.controller.view === AdDetailController.NotFound
            spacing: 8
            Icon { Layout.alignment: Qt.AlignHCenter; name: "search"; size: 36; color: AppTheme.txtTertiary }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("I couldn't find this campaign in the current window.")
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
        }

        ColumnLayout {
            objectName: "adDetailError"
            anchors.centerIn: parent
            visible: root.controller.view === AdDetailController.Error
            spacing: 12
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 36; color: AppTheme.criticalRed }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.error
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "adDetailRetry"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Try again")
                iconName: "refresh"
                textColor: AppTheme.accent
                onClicked: root.controller.retry()
            }
        }

        Flickable {
            objectName: "adDetailBody"
            anchors.fill: parent
            visible: root.controller.view === AdDetailController.Ready
            contentHeight: body.implicitHeight + 40
            clip: true

            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Flow {
                    objectName: "adDetailChips"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.chips
                        delegate: Item {
                            id: chipSlot
                            required property var modelData
                            implicitWidth: chipSlot.modelData.muted ? mutedText.implicitWidth : toneChip.implicitWidth
                            implicitHeight: toneChip.implicitHeight
                            width: implicitWidth
                            height: implicitHeight
                            ElegantToneChip {
                                id: toneChip
                                visible: !chipSlot.modelData.muted
                                label: chipSlot.modelData.text
                                tone: chipSlot.modelData.tone
                            }
                            Text {
                                id: mutedText
                                visible: chipSlot.modelData.muted
                                anchors.verticalCenter: parent.verticalCenter
                                text: chipSlot.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.italic: chipSlot.modelData.italic === true
                                color: AppTheme.txtTertiary
                            }
                        }
                    }
                }

                Text { text: qsTr("The numbers"); font: AppTheme.font(13, 600); color: AppTheme.txtSecondary; Layout.topMargin: 8 }
                Flow {
                    objectName: "adDetailStats"
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: root.controller.stats
                        delegate: ElegantStatTile {
                            required property var modelData
                            width: 140
                            value: modelData.value
                            label: modelData.label
                        }
                    }
                }

                Text { text: qsTr("What I am seeing"); font: AppTheme.font(13, 600); color: AppTheme.txtSecondary; Layout.topMargin: 8 }
                ElegantCard {
                    Layout.fillWidth: true
                    padding: 16
                    Text {
                        objectName: "adDetailDescription"
                        Layout.fillWidth: true
                        text: root.controller.description
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        lineHeight: 1.5
                        font: AppTheme.font(16)
                        color: AppTheme.txtPrimary
                    }
                }

                Text { text: qsTr("Daily trend"); font: AppTheme.font(13, 600); color: AppTheme.txtSecondary; Layout.topMargin: 8 }
                ElegantCard {
                    Layout.fillWidth: true
                    padding: 16
                    spacing: 10
                    Text {
                        text: root.controller.trendCaption
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600)
                        color: AppTheme.txtSecondary
                    }
                    SeriesLineChart {
                        objectName: "adDetailSparkline"
                        visible: root.controller.hasTrend
                        Layout.fillWidth: true
                        Layout.preferredHeight: 180
                        series: root.controller.trendSeries
                        yMax: root.controller.trendYMax
                        xCount: root.controller.trendPoints
                        gridLines: root.controller.trendGrid
                        bottomLabels: root.controller.trendLabels
                        lineColor: AppTheme.accent
                        leftReserve: 36
                        bottomReserve: 22
                        gridColor: AppTheme.bdrLight
                        labelColor: AppTheme.txtTertiary
                    }
                    Text {
                        objectName: "adDetailTrendEmpty"
                        visible: !root.controller.hasTrend
                        Layout.fillWidth: true
                        Layout.preferredHeight: 180
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.controller.trendEmptyText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtTertiary
                    }
                    RowLayout {
                        spacing: 6
                        Icon { name: "info"; size: 12; color: AppTheme.txtTertiary }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.trendNote
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: AppTheme.font(11)
                            color: AppTheme.txtTertiary
                        }
                    }
                }

                Text { text: qsTr("Audiences in this campaign"); font: AppTheme.font(13, 600); color: AppTheme.txtSecondary; Layout.topMargin: 8 }
                BusyIndicator {
                    objectName: "adDetailAudiencesLoading"
                    visible: root.controller.audienceView === AdDetailController.Loading
                    running: visible
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                }
                Text {
                    objectName: "adDetailAudiencesEmpty"
                    visible: root.controller.audienceView === AdDetailController.Empty
                    Layout.fillWidth: true
                    text: root.controller.audiencesEmptyText
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                ElegantCard {
                    objectName: "adDetailAudiencesErrors"
                    visible: root.controller.audiencesErrors.length > 0
                    Layout.fillWidth: true
                    padding: 12
                    accent: AppTheme.criticalRed
                    Text {
                        text: root.controller.audiencesErrorTitle
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600)
                        color: AppTheme.criticalRed
                    }
                    Repeater {
                        model: root.controller.audiencesErrors
                        delegate: Text {
                            required property string modelData
                            Layout.fillWidth: true
                            text: "\u2022 " + modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: AppTheme.font(12)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                ElegantCard {
                    objectName: "adDetailAudiences"
                    visible: root.controller.audiences.length > 0
                    Layout.fillWidth: true
                    padding: 12
                    spacing: 10
                    Repeater {
                        model: root.controller.audiences
                        delegate: ColumnLayout {
                            id: audience
                            required property var modelData
                            required property int index
                            objectName: "adSetRow"
                            Layout.fillWidth: true
                            spacing: 10
                            ElegantDivider { Layout.fillWidth: true; visible: audience.index > 0 }
                            // A tap opens the audience to its ads, or closes it.
                            RowLayout {
                                objectName: "adSetHeader"
                                Layout.fillWidth: true
                                spacing: 12
                                TapHandler { onTapped: root.controller.toggleAudience(audience.modelData.id) }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        Layout.fillWidth: true
                                        text: audience.modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 2
                                        wrapMode: Text.WordWrap
                                        font: AppTheme.font(16, 500)
                                        color: AppTheme.txtPrimary
                                    }
                                    Flow {
                                        Layout.fillWidth: true
                                        spacing: 8
                                        ElegantToneChip {
                                            visible: audience.modelData.status.length > 0
                                            label: audience.modelData.status
                                            tone: audience.modelData.statusTone
                                        }
                                        RejectionIndicator {
                                            visible: audience.modelData.rejected
                                            texts: audience.modelData.rejection
                                        }
                                        Repeater {
                                            model: [audience.modelData.impressions, audience.modelData.budget].filter(t => t.length > 0)
                                            delegate: Text {
                                                required property string modelData
                                                text: modelData
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(12)
                                                color: AppTheme.txtTertiary
                                            }
                                        }
                                        Text {
                                            visible: audience.modelData.goal.length > 0
                                            text: audience.modelData.goal
                                            textFormat: Text.PlainText
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 12
                                            font.italic: true
                                            color: AppTheme.neutralGrey
                                        }
                                    }
                                }
                                AdDetailMetricCells {
                                    visible: audience.modelData.hasMetrics
                                    spend: audience.modelData.spend
                                    ctr: audience.modelData.ctr
                                    ctrTone: audience.modelData.ctrTone
                                }
                                Icon {
                                    objectName: "adSetChevron"
                                    name: audience.modelData.expanded ? "chevronUp" : "chevronDown"
                                    size: 18
                                    color: AppTheme.txtSecondary
                                }
                            }
                            // The ads under it, once opened.
                            ColumnLayout {
                                objectName: "adSetAds"
                                Layout.fillWidth: true
                                Layout.leftMargin: 12
                                visible: audience.modelData.expanded === true
                                spacing: 8
                                Column {
                                    objectName: "adSetAdsLoading"
                                    visible: audience.modelData.adsView === AdDetailController.Loading
                                    spacing: 8
                                    Repeater {
                                        model: 2
                                        Rectangle { width: 240; height: 14; radius: 4; color: AppTheme.withOpacity(AppTheme.neutralGrey, 0.25) }
                                    }
                                }
                                Text {
                                    objectName: "adSetAdsEmpty"
                                    visible: audience.modelData.adsView === AdDetailController.Empty
                                    text: qsTr("No ads under this audience yet.")
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(13)
                                    color: AppTheme.txtSecondary
                                }
                                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                // the whole sizes, rounded up, that the layout gave them.
                                Column {
                                    id: adsErrorsColumn
                                    Layout.fillWidth: true
                                    visible: adsErrorsRepeater.count > 0
                                    spacing: 8
                                    Repeater {
                                        id: adsErrorsRepeater
                                        model: audience.modelData.adsErrors ?? []
                                        delegate: Text {
                                            required property string modelData
                                            width: adsErrorsColumn.width
                                            height: Math.ceil(implicitHeight)
                                            text: "\u2022 " + modelData
                                            textFormat: Text.PlainText
                                            wrapMode: Text.WordWrap
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                }
                                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                // the whole sizes, rounded up, that the layout gave them.
                                Column {
                                    id: adsColumn
                                    Layout.fillWidth: true
                                    visible: adsRepeater.count > 0
                                    spacing: 8
                                    Repeater {
                                        id: adsRepeater
                                        model: audience.modelData.ads ?? []
                                        delegate: RowLayout {
                                            id: adRow
                                            required property var modelData
                                            objectName: "adRow"
                                            width: adsColumn.width
                                            height: Math.ceil(implicitHeight)
                                            spacing: 12
                                            MediaCarousel {
                                                objectName: "adMedia"
                                                Layout.alignment: Qt.AlignTop
                                                visible: adRow.modelData.media.length > 0
                                                assets: adRow.modelData.media
                                                Layout.preferredWidth: Math.min(implicitWidth, 160)
                                            }
                                            MediaPlaceholder {
                                                objectName: "adMediaPlaceholder"
                                                Layout.alignment: Qt.AlignTop
                                                visible: adRow.modelData.media.length === 0
                                                implicitWidth: 48
                                                implicitHeight: 48
                                                radius: 4
                                            }
                                            ColumnLayout {
                                                Layout.fillWidth: true
                                                spacing: 4
                                                Text {
                                                    Layout.fillWidth: true
                                                    text: adRow.modelData.name
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    maximumLineCount: 2
                                                    wrapMode: Text.WordWrap
                                                    font: AppTheme.font(16, 500)
                                                    color: AppTheme.txtPrimary
                                                }
                                                Flow {
                                                    Layout.fillWidth: true
                                                    spacing: 8
                                                    ElegantToneChip {
                                                        visible: adRow.modelData.status.length > 0
                                                        label: adRow.modelData.status
                                                        tone: adRow.modelData.statusTone
                                                    }
                                                    RejectionIndicator {
                                                        visible: adRow.modelData.rejected
                                                        texts: adRow.modelData.rejection
                                                    }
                                                    Repeater {
                                                        model: adRow.modelData.facts
                                                        delegate: Text {
                                                            required property string modelData
                                                            text: modelData
                                                            textFormat: Text.PlainText
                                                            font: AppTheme.font(12)
                                                            color: AppTheme.txtTertiary
                                                        }
                                                    }
                                                    Text {
                                                        visible: adRow.modelData.creativeType.length > 0
                                                        text: adRow.modelData.creativeType
                                                        textFormat: Text.PlainText
                                                        font.family: AppTheme.fontFamily
                                                        font.pixelSize: 12
                                                        font.italic: true
                                                        color: AppTheme.neutralGrey
                                                    }
                                                }
                                            }
                                            AdDetailMetricCells {
                                                visible: adRow.modelData.hasMetrics
                                                spend: adRow.modelData.spend
                                                ctr: adRow.modelData.ctr
                                                ctrTone: adRow.modelData.ctrTone
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    visible: root.controller.linkedInNote.length > 0
                    Layout.fillWidth: true
                    text: root.controller.linkedInNote
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(11)
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
}
