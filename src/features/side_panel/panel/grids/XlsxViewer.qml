pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// A workbook, read-only, one sheet at a time with the sheet tabs below the grid. Choosing a tab
// makes a new grid for that sheet.
Rectangle {
    id: root
    objectName: "xlsxViewer"
    // The XlsxBuffer to show.
    property QtObject artifact: null
    readonly property XlsxViewerModel viewer: viewerModel
    readonly property real columnWidth: 160

    color: AppTheme.documentCanvas

    XlsxViewerModel {
        id: viewerModel
        buffer: root.artifact
    }
    readonly property AiryGridConfig gridConfig: config
    AiryGridConfig {
        id: config
        editable: false
    }

    Text {
        objectName: "xlsxNoSheets"
        anchors.centerIn: parent
        visible: !viewerModel.hasSheets
        text: "Workbook contains no sheets."
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }

    // One grid per sheet: another sheet starts from nothing (a repeater, as this Qt cannot load
    // an inline component of a bound file).
    Item {
        id: sheetSlot
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tabStrip.top
        Repeater {
            model: viewerModel.hasSheets && viewerModel.sheetModel !== null ? [viewerModel.currentSheet] : []
            delegate: Item {
            width: sheetSlot.width
            height: sheetSlot.height
            HorizontalHeaderView {
                id: titles
                objectName: "xlsxColumnTitles"
                anchors.left: parent.left
                anchors.right: parent.right
                height: config.titleHeight
                syncView: sheetTable
                clip: true
                delegate: GridColumnTitle {
                    id: titleCell
                    required property int column
                    required property string display
                    property bool ascending: true
                    implicitHeight: config.titleHeight
                    title: titleCell.display
                    layoutColumn: titleCell.column
                    layout: viewerModel.columns
                    draggable: true
                    titleFont: config.titleFont
                    inset: config.cellInset
                    lineColor: config.gridLine
                    onSortRequested: {
                        viewerModel.sortByColumn(titleCell.column, titleCell.ascending)
                        titleCell.ascending = !titleCell.ascending
                    }
                    onMenuRequested: position => gridMenu.openAt(viewerModel.gridColumnMenuItems(), titleCell.column, position)
                    onMoveRequested: to => viewerModel.moveColumn(titleCell.column, to)
                }
            }
            GridColumnResizer {
                objectName: "xlsxColumnResizer"
                anchors.fill: titles
                z: 3
                layout: viewerModel.columns
                view: sheetTable
            }
            TableView {
                id: sheetTable
                objectName: "xlsxTable"
                anchors.top: titles.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: viewerModel.sheetModel
                property int selectedRow: -1
                property int selectedColumn: -1
                columnWidthProvider: column => viewerModel.columns.widthAt(column)
                rowHeightProvider: () => config.rowHeight
                Connections {
                    target: viewerModel.columns
                    function onChanged() { sheetTable.forceLayout() }
                }
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}
                delegate: Rectangle {
                    id: cell
                    required property int row
                    required property int column
                    required property string display
                    readonly property bool current: sheetTable.selectedRow === cell.row && sheetTable.selectedColumn === cell.column
                    implicitWidth: root.columnWidth
                    implicitHeight: config.rowHeight
                    color: cell.row % 2 === 1 ? config.stripe : config.background
                    border.width: 0.5
                    border.color: config.gridLine
                    GridCell {
                        anchors.fill: parent
                        value: cell.display
                        config: root.gridConfig
                    }
                    // Cells can be selected, never changed.
                    TapHandler {
                        onTapped: {
                            sheetTable.selectedRow = cell.row
                            sheetTable.selectedColumn = cell.column
                        }
                    }
                }
            }
        }
        }
    }

    // The grid's own column menu beside each title: hide a column, choose the shown ones.
    GridColumnMenu {
        id: gridMenu
        anchors.fill: parent
        layout: viewerModel.columns
        titles: viewerModel.columnTitles
        menuColor: config.menuColor
        onChosen: (action, column) => viewerModel.runGridColumnAction(action, column)
    }

    // The sheet tabs, in workbook order.
    Rectangle {
        id: tabStrip
        objectName: "xlsxTabStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: viewerModel.hasSheets
        height: viewerModel.hasSheets ? 32 : 0
        color: AppTheme.panelSurface
        Rectangle {
            width: parent.width
            height: 0.5
            color: AppTheme.documentGridLine
        }
        ListView {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            orientation: ListView.Horizontal
            clip: true
            model: viewerModel.sheetNames
            delegate: Rectangle {
                id: tab
                required property string modelData
                required property int index
                readonly property bool selected: tab.modelData === viewerModel.currentSheet
                objectName: "xlsxTab" + tab.index
                width: tabLabel.implicitWidth + 28
                height: 32
                color: tab.selected ? AppTheme.documentCanvas : AppTheme.transparent
                Rectangle {
                    width: parent.width
                    height: 1.5
                    color: tab.selected ? AppTheme.accent : AppTheme.transparent
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 0.5
                    height: parent.height
                    color: AppTheme.documentGridLine
                }
                Text {
                    id: tabLabel
                    anchors.centerIn: parent
                    text: tab.modelData
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, tab.selected ? 600 : 500)
                    color: tab.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
                }
                TapHandler {
                    onTapped: viewerModel.selectSheet(tab.modelData)
                }
            }
        }
    }
}
