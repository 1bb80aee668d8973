// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A card's preview visual by its kind: the mini chart, the trend chart with its legend, the
// stream poster or the stat grid (nothing for the kinds a tile does not draw).
Item {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    implicitHeight: loader.implicitHeight > 0 ? loader.implicitHeight + 16 : 0

    Loader {
        id: loader
        x: 16
        y: 8
        width: root.width - 32
        sourceComponent: [null, mini, trend, stream, grid][root.tile.visual]
    }

    Component {
        id: mini
        MiniChart {
            objectName: "tileMiniChart"
            implicitHeight: 64
            values: root.tile.miniValues
            color: root.accent
        }
    }
    Component {
        id: trend
        // The legend over the chart, the chart at the whole pixel below it.
        Item {
            implicitHeight: legend.height + 6 + chart.height
            Flow {
                id: legend
                objectName: "trendLegend"
                width: parent.width
                spacing: 12
                Repeater {
                    model: chart.legend
                    delegate: Row {
                        id: entry
                        required property var modelData
                        spacing: 5
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: entry.modelData.color
                        }
                        Text {
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.labelSmall
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
            TrendChart {
                id: chart
                objectName: "tileTrendChart"
                y: Math.round(legend.height + 6)
                width: parent.width
                height: 120
                series: root.tile.trendSeries
                xLabels: root.tile.xLabels
                gridColor: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                labelColor: AppTheme.txtTertiary
                tooltipColor: AppTheme.txtPrimary
                tooltipTextColor: AppTheme.bgCard
            }
        }
    }
    Component {
        id: stream
        TileStreamPoster {
            tile: root.tile
            accent: root.accent
        }
    }
    Component {
        id: grid
        GridLayout {
            objectName: "tileStatGrid"
            columns: root.tile.stats.length === 1 ? 1 : 2
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: root.tile.stats
                delegate: Rectangle {
                    id: stat
                    required property var modelData
                    objectName: "statCard"
                    Layout.row: stat.modelData.row
                    Layout.column: stat.modelData.column
                    Layout.columnSpan: stat.modelData.span
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: statColumn.implicitHeight + 20
                    radius: 10
                    color: AppTheme.bgCard
                    border.width: 0.5
                    border.color: AppTheme.bdrHairline
                    ColumnLayout {
                        id: statColumn
                        x: 12
                        y: 10
                        width: parent.width - 24
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                objectName: "statValue"
                                Layout.fillWidth: true
                                text: stat.modelData.value
                                textFormat: Text.PlainText
                                font: AppTheme.font(20, 700)
                                color: TilePalette.statValue(stat.modelData.tone, AppTheme.txtPrimary)
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                objectName: "statDelta"
                                visible: stat.modelData.delta.length > 0
                                implicitWidth: deltaText.implicitWidth + 10
                                implicitHeight: deltaText.implicitHeight + 4
                                radius: implicitHeight / 2
                                color: TilePalette.statPill(stat.modelData.tone, root.accent)
                                Text {
                                    id: deltaText
                                    anchors.centerIn: parent
                                    text: stat.modelData.delta
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(10, 700)
                                    color: AppTheme.white
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: stat.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
