pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Ads
import Morvane.Social

// Everything below the range chips: the placeholder, the error and empty views, or the totals,
// the follower chart and the account strips. The controller works every figure out.
Item {
    id: root
    objectName: "socialSection"
    required property AnalyticsPageController controller
    // Two columns of cards 1.4 as wide as high; on a wide window they stop growing.
    readonly property real cardWidth: Math.min((width - 12) / 2, 300)

    // Loading: four placeholder cards in two columns and the chart block.
    ColumnLayout {
        objectName: "socialPlaceholder"
        anchors.fill: parent
        visible: root.controller.view === AnalyticsPageController.Loading
        spacing: 20
        GridLayout {
            columns: 2
            columnSpacing: 12
            rowSpacing: 12
            Layout.fillWidth: true
            Repeater {
                model: 4
                delegate: CleanContainer {
                    Layout.preferredWidth: root.cardWidth
                    Layout.preferredHeight: root.cardWidth / 1.4
                    padding: 16
                    ColumnLayout {
                        spacing: 10
                        ShimmerLoader { Layout.preferredWidth: 32; Layout.preferredHeight: 32; circle: true }
                        ShimmerLoader { Layout.preferredWidth: 80; Layout.preferredHeight: 12 }
                        ShimmerLoader { Layout.preferredWidth: 60; Layout.preferredHeight: 20 }
                    }
                }
            }
        }
        ShimmerLoader { Layout.fillWidth: true; Layout.preferredHeight: 200 }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        objectName: "socialError"
        anchors.centerIn: parent
        visible: root.controller.view === AnalyticsPageController.Error
        spacing: 12
        Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 40; color: AppTheme.criticalRed }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Failed to load social analytics")
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
    }

    ColumnLayout {
        objectName: "socialEmpty"
        anchors.centerIn: parent
        visible: root.controller.view === AnalyticsPageController.Empty
        spacing: 12
        Icon { Layout.alignment: Qt.AlignHCenter; name: "chartColumn"; size: 40; color: AppTheme.txtTertiary }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Connect social accounts to start tracking")
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
    }

    Flickable {
        id: content
        objectName: "socialContent"
        anchors.fill: parent
        visible: root.controller.view === AnalyticsPageController.Content
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onDragEnded: if (contentY < -64) root.controller.refresh()

        PullRefreshIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -content.contentY - height
            pulled: -content.contentY
            threshold: 64
            refreshing: root.controller.refreshing
            visible: content.contentY < 0 || root.controller.refreshing
        }

        ColumnLayout {
            id: column
            width: content.width
            spacing: 20

            // A grid, not a grid layout: Qt 6.4's layouts keep the cards they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Grid {
                objectName: "socialTotals"
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Layout.fillWidth: true
                Repeater {
                    model: root.controller.totals
                    delegate: AnalyticsMetricCard {
                        required property var modelData
                        // The whole sizes, rounded up, that the grid layout gave them.
                        width: Math.ceil(root.cardWidth)
                        height: Math.ceil(root.cardWidth / 1.4)
                        icon: modelData.icon
                        accent: modelData.color
                        title: modelData.title
                        value: modelData.value
                    }
                }
            }

            CleanContainer {
                objectName: "followerChart"
                visible: root.controller.hasChart
                Layout.fillWidth: true
                Layout.preferredHeight: chartColumn.implicitHeight + 32
                padding: 16
                ColumnLayout {
                    id: chartColumn
                    Layout.fillWidth: true
                    spacing: 12
                    Text {
                        text: qsTr("Follower Growth")
                        textFormat: Text.PlainText
                        font: AppTheme.font(15, 600)
                        color: AppTheme.txtPrimary
                    }
                    SeriesLineChart {
                        objectName: "followerLines"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 200
                        series: root.controller.chartSeries
                        yMax: root.controller.chartYMax
                        xCount: root.controller.chartPoints
                        gridLines: root.controller.chartGrid
                        bottomLabels: root.controller.chartLabels
                        leftReserve: 42
                        bottomReserve: 24
                        gridColor: AppTheme.bdrLight
                        labelColor: AppTheme.txtTertiary
                        opacity: 1
                        Behavior on opacity { NumberAnimation { duration: 150 } }
                    }
                    Flow {
                        objectName: "followerLegend"
                        Layout.fillWidth: true
                        spacing: 12
                        Repeater {
                            model: root.controller.legend
                            delegate: Row {
                                required property var modelData
                                spacing: 4
                                Rectangle { width: 10; height: 10; radius: 5; color: parent.modelData.color; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    text: parent.modelData.name
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12)
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
            }

            Text {
                visible: root.controller.groups.length > 0
                text: qsTr("Account Analytics")
                textFormat: Text.PlainText
                font: AppTheme.font(15, 600)
                color: AppTheme.txtPrimary
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: groupsColumn
                Layout.fillWidth: true
                // Each group kept the sixteen pixels under it, the last one too.
                Layout.bottomMargin: 16
                visible: groupsRepeater.count > 0
                spacing: 36
                Repeater {
                    id: groupsRepeater
                    model: root.controller.groups
                    delegate: ColumnLayout {
                        id: group
                        required property var modelData
                        required property int index
                        objectName: "platformGroup" + index
                        width: groupsColumn.width
                        height: Math.ceil(implicitHeight)
                        spacing: 8
                        RowLayout {
                            spacing: 8
                            Rectangle {
                                Layout.preferredWidth: 20
                                Layout.preferredHeight: 20
                                radius: 5
                                color: AppTheme.withOpacity(group.modelData.color, 0.1)
                                readonly property string asset: PageLayout.providerIconAsset(group.modelData.glyph)
                                Icon {
                                    anchors.centerIn: parent
                                    visible: !RowLabels.assetExists(parent.asset)
                                    name: "globe"
                                    size: 12
                                    color: group.modelData.color
                                }
                                TintedImage {
                                    anchors.centerIn: parent
                                    width: 12
                                    height: 12
                                    visible: RowLabels.assetExists(parent.asset)
                                    source: visible ? "qrc:/" + parent.asset : ""
                                    color: group.modelData.color
                                }
                            }
                            Text {
                                text: group.modelData.title
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 600)
                                color: AppTheme.txtPrimary
                            }
                        }
                        ListView {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 140
                            orientation: ListView.Horizontal
                            spacing: 12
                            clip: true
                            model: group.modelData.cards
                            delegate: CleanContainer {
                                id: accountCard
                                required property var modelData
                                width: 170
                                height: 140
                                padding: 14
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    spacing: 4
                                    Text {
                                        Layout.fillWidth: true
                                        text: accountCard.modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: AppTheme.font(14, 600)
                                        color: group.modelData.color
                                    }
                                    Item { Layout.fillHeight: true }
                                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                    // the whole sizes, rounded up, that the layout gave them.
                                    Column {
                                        id: figuresColumn
                                        Layout.fillWidth: true
                                        visible: figuresRepeater.count > 0
                                        spacing: 4
                                        Repeater {
                                            id: figuresRepeater
                                            model: [[qsTr("Followers"), accountCard.modelData.followers],
                                                    [qsTr("Posts"), accountCard.modelData.posts],
                                                    [qsTr("Engagement"), accountCard.modelData.engagement]]
                                            delegate: RowLayout {
                                                required property var modelData
                                                width: figuresColumn.width
                                                height: Math.ceil(implicitHeight)
                                                Text { Layout.fillWidth: true; text: parent.modelData[0]; textFormat: Text.PlainText; font: AppTheme.font(12); color: AppTheme.txtSecondary }
                                                Text { text: parent.modelData[1]; textFormat: Text.PlainText; font: AppTheme.font(12, 600); color: AppTheme.txtPrimary }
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
    }
}
