// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The details of an expanded row: a faint band, indented under the row's title, with its text,
// meter and rows blocks 12 px apart.
Rectangle {
    id: root
    property var blocks: []
    property real indent: 32
    property color accent: AppTheme.accent
    color: AppTheme.subtleOverlay(0.03, AppTheme.isDark)
    implicitHeight: column.implicitHeight + 20

    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
    // next pass, and a resize before it would reach the deleted ones. Its items keep the
    // whole sizes, rounded up, that the layout gave them.
    Column {
        id: column
        x: root.indent
        y: 10
        width: root.width - root.indent - 16
        spacing: 12
        Repeater {
            model: root.blocks
            delegate: Loader {
                id: blockLoader
                required property var modelData
                width: column.width
                height: Math.ceil(implicitHeight)
                sourceComponent: [textBlock, meterBlock, rowsBlock][blockLoader.modelData.kind]
                Component {
                    id: textBlock
                    ColumnLayout {
                        objectName: "detailText"
                        spacing: 2
                        Text {
                            visible: blockLoader.modelData.label.length > 0
                            text: blockLoader.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.labelSmall
                            color: AppTheme.txtTertiary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: blockLoader.modelData.value
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Component {
                    id: meterBlock
                    ColumnLayout {
                        objectName: "detailMeter"
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                text: blockLoader.modelData.label
                                textFormat: Text.PlainText
                                font: AppTheme.labelSmall
                                color: AppTheme.txtTertiary
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "meterPercent"
                                text: blockLoader.modelData.percent
                                textFormat: Text.PlainText
                                font: AppTheme.font(11, 600)
                                color: TilePalette.tone(blockLoader.modelData.tone, AppTheme.txtSecondary)
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 4
                            radius: 2
                            color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                            Rectangle {
                                objectName: "meterFill"
                                width: parent.width * blockLoader.modelData.fraction
                                height: parent.height
                                radius: 2
                                color: TilePalette.tone(blockLoader.modelData.tone, AppTheme.txtSecondary)
                            }
                        }
                    }
                }
                Component {
                    id: rowsBlock
                    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                    // whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: detailRowsColumn
                        objectName: "detailRows"
                        spacing: 8
                        Repeater {
                            model: blockLoader.modelData.rows
                            delegate: RowLayout {
                                id: detailRow
                                required property var modelData
                                width: detailRowsColumn.width
                                height: Math.ceil(implicitHeight)
                                spacing: 8
                                Item {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 2
                                    Layout.preferredWidth: 16
                                    Layout.preferredHeight: 16
                                    TintedImage {
                                        anchors.fill: parent
                                        visible: detailRow.modelData.svg
                                        source: detailRow.modelData.svg ? detailRow.modelData.iconPath : ""
                                        color: AppTheme.txtTertiary
                                    }
                                    Rectangle {
                                        anchors.centerIn: parent
                                        visible: !detailRow.modelData.svg
                                        width: 6
                                        height: 6
                                        radius: 3
                                        color: detailRow.modelData.accent ? root.accent
                                                                           : TilePalette.tone(detailRow.modelData.tone, AppTheme.txtSecondary)
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Text {
                                        Layout.fillWidth: true
                                        text: detailRow.modelData.title
                                        textFormat: Text.PlainText
                                        font: AppTheme.bodySmall
                                        color: AppTheme.txtPrimary
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: detailRow.modelData.subtitle.length > 0
                                        text: detailRow.modelData.subtitle
                                        textFormat: Text.PlainText
                                        font: AppTheme.labelSmall
                                        color: AppTheme.txtTertiary
                                        elide: Text.ElideRight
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
