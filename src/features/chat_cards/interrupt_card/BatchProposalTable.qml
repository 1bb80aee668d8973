pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// Several proposed items of one kind as rows the person keeps or drops. The flags live in
// `tableState` (BatchProposalTableState), never in the rows.
Item {
    id: root
    property BatchProposalTableState tableState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.tableState ? [root.tableState] : []
            delegate: ColumnLayout {
                id: shell
                required property BatchProposalTableState modelData
                readonly property BatchProposalTableState tableState: modelData
                width: body.width

                objectName: "batchProposalTable"
                spacing: 0
                Text {
                    objectName: "batchHeading"
                    Layout.fillWidth: true
                    text: shell.tableState.heading
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 500)
                    color: AppTheme.txtPrimary
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    implicitHeight: rowColumn.implicitHeight
                    radius: 6
                    color: AppTheme.transparent
                    clip: true
                    // A column, not a layout: Qt 6.4's layouts keep the rows they laid out until
                    // their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: rowColumn
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: shell.tableState.rows
                            delegate: Rectangle {
                                id: rowItem
                                required property int index
                                required property var modelData
                                readonly property bool kept: shell.tableState.keepFlags[rowItem.index] === true
                                readonly property bool expanded: shell.tableState.expandedFlags[rowItem.index] === true
                                readonly property bool odd: rowItem.index % 2 === 1
                                readonly property bool expandable: rowItem.modelData.detailLines.length > 0

                                objectName: "batchRow_" + rowItem.index
                                width: rowColumn.width
                                implicitHeight: rowContent.implicitHeight + 20
                                color: rowItem.odd ? AppTheme.withOpacity(AppTheme.warningClr, 0.04) : AppTheme.transparent
                                ColumnLayout {
                                    id: rowContent
                                    x: 12
                                    y: 10
                                    width: rowItem.width - 24
                                    spacing: 0
                                    opacity: rowItem.kept ? 1 : 0.45
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 0
                                            RowLayout {
                                                Layout.fillWidth: true
                                                spacing: 6
                                                Text {
                                                    objectName: "batchRowTitle"
                                                    Layout.fillWidth: rowItem.modelData.badge.length === 0
                                                    Layout.maximumWidth: rowContent.width - 120
                                                    text: rowItem.modelData.title
                                                    textFormat: Text.PlainText
                                                    font: AppTheme.font(14, 500)
                                                    color: AppTheme.txtPrimary
                                                    elide: Text.ElideRight
                                                }
                                                ElegantToneChip {
                                                    visible: rowItem.modelData.badge.length > 0
                                                    label: rowItem.modelData.badge
                                                    tone: ElegantTone.Neutral
                                                }
                                                Item { Layout.fillWidth: rowItem.modelData.badge.length > 0 }
                                            }
                                            Text {
                                                objectName: "batchRowDescription"
                                                Layout.fillWidth: true
                                                Layout.topMargin: 2
                                                visible: rowItem.modelData.description.length > 0
                                                text: rowItem.modelData.description
                                                textFormat: Text.PlainText
                                                font: AppTheme.bodySmall
                                                color: AppTheme.txtTertiary
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 2
                                                elide: Text.ElideRight
                                            }
                                            Row {
                                                Layout.topMargin: 4
                                                visible: rowItem.modelData.platformIcons.length > 0
                                                spacing: 6
                                                Repeater {
                                                    model: rowItem.modelData.platformIcons
                                                    delegate: Image {
                                                        required property string modelData
                                                        width: 14
                                                        height: 14
                                                        sourceSize.width: 14
                                                        sourceSize.height: 14
                                                        source: "qrc:/" + modelData
                                                    }
                                                }
                                            }
                                        }
                                        Icon {
                                            objectName: "batchRowExpand"
                                            visible: rowItem.expandable
                                            name: rowItem.expanded ? "chevronUp" : "chevronDown"
                                            size: 16
                                            color: AppTheme.txtTertiary
                                            TapHandler {
                                                onTapped: shell.tableState.toggleExpanded(rowItem.index)
                                            }
                                        }
                                        ElegantToneChip {
                                            objectName: "keepChip"
                                            label: rowItem.kept ? "Keep" : "Drop"
                                            tone: rowItem.kept ? ElegantTone.Success : ElegantTone.Neutral
                                            TapHandler {
                                                onTapped: shell.tableState.toggleKeep(rowItem.index)
                                            }
                                        }
                                    }
                                    Rectangle {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 8
                                        visible: rowItem.expanded && rowItem.expandable
                                        implicitHeight: detailColumn.implicitHeight + 12
                                        color: AppTheme.withOpacity(AppTheme.warningClr, rowItem.odd ? 0.06 : 0.02)
                                        Column {
                                            id: detailColumn
                                            x: 8
                                            y: 6
                                            width: parent.width - 16
                                            spacing: 4
                                            Repeater {
                                                model: rowItem.modelData.detailLines
                                                delegate: Text {
                                                    required property string modelData
                                                    width: detailColumn.width
                                                    text: modelData
                                                    textFormat: Text.PlainText
                                                    font.family: "monospace"
                                                    font.pixelSize: 12
                                                    lineHeight: 1.4
                                                    color: AppTheme.isDark ? AppTheme.txtMuted : AppTheme.txtSecondary
                                                    wrapMode: Text.Wrap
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
}
