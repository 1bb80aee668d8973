pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The sortable data table. It does not sort: a tap on a sortable header asks for the next sort
// through `sortRequested` ({ columnIndex, direction } or null) and the caller passes back
// `sort` and the reordered `rows`. `rows` is an array of row objects, or a list model with
// `get(index)` giving one row's fields (a ListModel, or a C++ model that rearranges itself): a
// row's fields are then read when its row is made.
// A column is { label, size (ElegantTableRules.flex(n) / fixed(w) / content()), align
// (Qt.AlignLeft, Qt.AlignHCenter, Qt.AlignRight), sortable, text: row => string, or cell: a
// delegate that gets the row as `modelData` }.
Item {
    id: root
    property var rows: []
    property var columns: []
    property var sort: null
    property var rowSemanticLabel: row => ""
    // How many rows are shown, for an array or a model alike.
    readonly property int rowCount: rowRepeater.count
    readonly property bool rowsFromModel: !!root.rows && typeof root.rows.get === "function"
    readonly property real gap: 12
    readonly property real insetH: 16
    readonly property real insetV: 12
    // Intrinsic widths per column (content columns only), measured from the header and cells.
    property var contentWidths: []
    readonly property var widths: ElegantTableRules.columnWidths(root.columns.map(c => c.size || ElegantTableRules.flex(1)),
                                                                 root.width - 2 * root.insetH, root.contentWidths, root.gap)
    signal sortRequested(var sort)
    signal rowTapped(var row)

    // Widest content seen per column: [column][row + 1] (row -1 is the header).
    property var measured: []
    function reportWidth(column, row, width) {
        const m = root.measured
        while (m.length <= column) m.push([])
        m[column][row + 1] = width
        remeasureTimer.restart()
    }
    function remeasure() {
        const out = []
        for (let i = 0; i < root.columns.length; ++i) {
            const entries = (root.measured[i] || []).slice(0, root.rowCount + 1)
            out.push(Math.ceil(entries.reduce((a, b) => Math.max(a, b || 0), 0)))
        }
        if (JSON.stringify(out) !== JSON.stringify(root.contentWidths)) root.contentWidths = out
    }
    function labelFor(row) {
        const label = root.rowSemanticLabel
        return label && row ? String(label(row)) : ""
    }
    Timer {
        id: remeasureTimer
        interval: 0
        onTriggered: root.remeasure()
    }
    onRowsChanged: remeasureTimer.restart()
    onColumnsChanged: remeasureTimer.restart()

    function xOf(index) {
        let x = root.insetH
        for (let i = 0; i < index; ++i) x += (root.widths[i] || 0) + root.gap
        return x
    }

    implicitWidth: 600
    implicitHeight: card.implicitHeight

    ElegantCard {
        id: card
        width: root.width
        implicitHeight: headerBand.height + body.height

        Item {
            implicitHeight: headerBand.height + body.height
            RoundedBox {
                id: headerBand
                objectName: "tableHeader"
                width: root.width
                height: 14 * 1.4 + 2 * root.insetV
                topLeftRadius: 6
                topRightRadius: 6
                color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
                Repeater {
                    id: headerRepeater
                    model: root.columns
                    delegate: Item {
                        id: headerCell
                        required property var modelData
                        required property int index
                        readonly property int indicator: ElegantTableRules.indicatorDirection(root.sort, headerCell.index)
                        readonly property bool sortable: !!headerCell.modelData.sortable
                        readonly property int align: headerCell.modelData.align || Qt.AlignLeft
                        readonly property real contentWidth: headerLabel.implicitWidth + (chevron.visible ? 18 : 0)
                        onContentWidthChanged: root.reportWidth(headerCell.index, -1, headerCell.contentWidth)
                        Component.onCompleted: root.reportWidth(headerCell.index, -1, headerCell.contentWidth)
                        objectName: "headerCell"
                        x: root.xOf(headerCell.index)
                        width: root.widths[headerCell.index] || 0
                        height: headerBand.height
                        Accessible.role: Accessible.ColumnHeader
                        Accessible.name: String(headerCell.modelData.label || "")
                        Row {
                            spacing: 4
                            anchors.verticalCenter: parent.verticalCenter
                            x: headerCell.align === Qt.AlignRight ? parent.width - width
                             : headerCell.align === Qt.AlignHCenter ? (parent.width - width) / 2 : 0
                            width: Math.min(implicitWidth, headerCell.width)
                            Text {
                                id: headerLabel
                                text: String(headerCell.modelData.label || "")
                                textFormat: Text.PlainText
                                width: Math.min(implicitWidth, headerCell.width - (chevron.visible ? 18 : 0))
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(14, 600)
                                color: AppTheme.txtSecondary
                            }
                            Icon {
                                id: chevron
                                objectName: "sortIndicator"
                                visible: headerCell.indicator >= 0
                                name: headerCell.indicator === ElegantSortDirection.Ascending ? "chevronUp" : "chevronDown"
                                size: 14
                                color: AppTheme.accent
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: headerCell.sortable
                            cursorShape: headerCell.sortable ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: root.sortRequested(ElegantTableRules.nextSort(root.sort, headerCell.index))
                        }
                    }
                }
            }
            Column {
                id: body
                y: headerBand.height
                width: root.width
                Text {
                    objectName: "tableEmpty"
                    visible: root.rowCount === 0
                    width: parent.width
                    topPadding: 24
                    bottomPadding: 24
                    leftPadding: 16
                    rightPadding: 16
                    horizontalAlignment: Text.AlignHCenter
                    text: "Nothing to show yet."
                    textFormat: Text.PlainText
                    font: AppTheme.font(16)
                    color: "#7D8590"
                }
                Repeater {
                    id: rowRepeater
                    model: root.rows
                    onCountChanged: remeasureTimer.restart()
                    delegate: Item {
                        id: tableRow
                        required property var model
                        required property int index
                        // The row as its cells, label and tap get it: the model's fields of the row
                        // (a plain value), or the array's element. A row the model takes away keeps
                        // what it showed until it goes, rather than being read at no index.
                        property var row
                        Binding on row {
                            when: tableRow.index >= 0
                            value: root.rowsFromModel ? root.rows.get(tableRow.index) : tableRow.model.modelData
                            restoreMode: Binding.RestoreNone
                        }
                        readonly property bool striped: ElegantTableRules.isStriped(tableRow.index)
                        readonly property bool hovered: rowMouse.containsMouse
                        objectName: "tableRow"
                        width: body.width
                        height: cellsHeight + 2 * root.insetV
                        property real cellsHeight: 20
                        Accessible.role: Accessible.Button
                        Accessible.name: root.labelFor(tableRow.row)
                        Rectangle {
                            objectName: "rowBackground"
                            anchors.fill: parent
                            color: ElegantTableRules.rowBackground(tableRow.hovered, tableRow.striped, AppTheme.isDark)
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                        InkRipple { id: ripple }
                        Repeater {
                            id: cells
                            model: root.columns
                            delegate: Item {
                                id: cell
                                required property var modelData
                                required property int index
                                readonly property int align: cell.modelData.align || Qt.AlignLeft
                                // Read from the arrays themselves: model data loses the columns' functions.
                                readonly property var column: root.columns[cell.index]
                                readonly property bool custom: !!cell.column && !!cell.column.cell
                                readonly property real contentWidth: cell.custom ? custom.implicitWidth : label.implicitWidth
                                onContentWidthChanged: root.reportWidth(cell.index, tableRow.index, cell.contentWidth)
                                Component.onCompleted: root.reportWidth(cell.index, tableRow.index, cell.contentWidth)
                                x: root.xOf(cell.index)
                                y: root.insetV
                                // A custom cell stands over the row's own tap area, so that its controls
                                // (a menu button, a chip's hover text) take their own input; a tap on its
                                // plain content still falls through to the row.
                                z: cell.custom ? 1 : 0
                                width: root.widths[cell.index] || 0
                                height: tableRow.cellsHeight
                                clip: true
                                Text {
                                    id: label
                                    visible: !cell.custom
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, cell.width)
                                    x: cell.align === Qt.AlignRight ? cell.width - width
                                     : cell.align === Qt.AlignHCenter ? (cell.width - width) / 2 : 0
                                    text: !cell.custom && cell.column && cell.column.text && tableRow.row
                                          ? String(cell.column.text(tableRow.row)) : ""
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                    onImplicitHeightChanged: tableRow.cellsHeight = Math.max(tableRow.cellsHeight, implicitHeight)
                                }
                                // A custom cell is the column's delegate made by a Repeater over this one row, so
                                // that delegates of bound components can be handed in; it gets the row as
                                // `modelData` and fills its width.
                                Item {
                                    id: custom
                                    visible: cell.custom
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: custom.childrenRect.width
                                    implicitHeight: custom.childrenRect.height
                                    width: Math.min(custom.implicitWidth, cell.width)
                                    height: custom.implicitHeight
                                    x: cell.align === Qt.AlignRight ? cell.width - width
                                     : cell.align === Qt.AlignHCenter ? (cell.width - width) / 2 : 0
                                    onImplicitHeightChanged: tableRow.cellsHeight = Math.max(tableRow.cellsHeight, custom.implicitHeight)
                                    Repeater {
                                        model: cell.custom && tableRow.row ? [tableRow.row] : []
                                        delegate: cell.custom ? cell.column.cell : null
                                    }
                                }
                            }
                        }
                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onPressed: mouse => ripple.start(mouse.x, mouse.y)
                            onClicked: if (tableRow.row) root.rowTapped(tableRow.row)
                        }
                    }
                }
            }
        }
    }
}
