pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The spreadsheet editor of a CSV artifact: a toolbar over the grid. Everything it does goes
// through its controller, which writes every edit to the buffer; this lays out and forwards.
Rectangle {
    id: root
    objectName: "csvGrid"
    // The CsvBuffer to show and edit.
    property QtObject artifact: null
    readonly property CsvGridController controller: gridController
    readonly property real numberColumnWidth: 76
    readonly property real dataColumnWidth: 160

    color: AppTheme.documentCanvas

    CsvGridController {
        id: gridController
        buffer: root.artifact
    }
    readonly property AiryGridConfig gridConfig: config
    AiryGridConfig {
        id: config
        editable: true
    }

    // The filter field being typed in. Filtering changes the rows, the table lays itself out
    // again and its synced filter row makes its fields anew; the new field of this column takes
    // the focus back, so typing goes on. Focus moving anywhere else ends it.
    property int typingFilterColumn: -1
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem
            const name = item ? item.objectName : ""
            if (item && name !== "csvFilterRow" && !name.startsWith("csvFilterField"))
                root.typingFilterColumn = -1
        }
    }

    function openColumnMenu(column: int, position: point) {
        menu.openAt(true, column, -1, position)
    }
    function openRowMenu(rowId: int, position: point) {
        if (rowId >= 0) menu.openAt(false, -1, rowId, position)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Toolbar.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            color: AppTheme.panelSurface
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: AppTheme.bdrHairline
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 12
                spacing: 2
                Rectangle {
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 24
                    radius: 4
                    color: AppTheme.documentCanvas
                    border.width: 0.5
                    border.color: AppTheme.bdrHairline
                    Text {
                        objectName: "csvNameBox"
                        anchors.centerIn: parent
                        text: gridController.nameBoxText !== "" ? gridController.nameBoxText : "—"
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, gridController.nameBoxText !== "" ? 700 : 400)
                        color: gridController.nameBoxText !== "" ? AppTheme.txtPrimary : AppTheme.txtMuted
                    }
                }
                PanelChromeDivider {}
                GridToolButton {
                    objectName: "csvInsertRow"
                    iconName: "plus"
                    tooltip: "Insert row below"
                    onTapped: gridController.insertRowFromToolbar()
                }
                GridToolButton {
                    iconName: "copy"
                    tooltip: "Duplicate row"
                    onTapped: gridController.duplicateCurrentRow()
                }
                GridToolButton {
                    iconName: "trash"
                    tooltip: "Delete selected row(s)"
                    onTapped: gridController.deleteSelectedRows()
                }
                PanelChromeDivider {}
                GridToolButton {
                    objectName: "csvInsertColumn"
                    iconName: "plus"
                    tooltip: "Insert column"
                    onTapped: gridController.insertColumnFromToolbar()
                }
                GridToolButton {
                    iconName: "pencil"
                    tooltip: "Rename column"
                    onTapped: {
                        const column = gridController.currentDataColumn()
                        if (column >= 0) renameDialog.ask(column)
                    }
                }
                GridToolButton {
                    iconName: "arrowLeft"
                    tooltip: "Move column left"
                    onTapped: gridController.moveCurrentColumn(-1)
                }
                GridToolButton {
                    iconName: "arrowRight"
                    tooltip: "Move column right"
                    onTapped: gridController.moveCurrentColumn(1)
                }
                GridToolButton {
                    iconName: "trash"
                    tooltip: "Delete column"
                    onTapped: gridController.deleteCurrentColumn()
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: "Click a column letter or right-click a row for actions"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(11)
                    color: AppTheme.txtMuted
                }
            }
        }

        // The grid, made afresh for every generation of the controller (a repeater, as this Qt
        // cannot load an inline component of a bound file).
        Item {
            id: gridSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
            Repeater {
                model: [gridController.gridGeneration]
                delegate: gridArea
            }
        }
    }

    Component {
        id: gridArea
        Item {
            width: gridSlot.width
            height: gridSlot.height
            Component.onCompleted: gridController.gridLoaded()

            // Column letters, then titles, above the data; the number column stays at the left.
            Rectangle {
                id: corner
                width: root.numberColumnWidth
                height: config.letterHeight + config.titleHeight + filters.height
                color: AppTheme.panelSurface
                z: 2
                Text {
                    anchors.top: parent.top
                    anchors.topMargin: config.letterHeight
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: config.titleHeight
                    verticalAlignment: Text.AlignVCenter
                    text: "#"
                    textFormat: Text.PlainText
                    font: config.titleFont
                    color: AppTheme.txtSecondary
                }
            }
            HorizontalHeaderView {
                id: letters
                objectName: "csvColumnLetters"
                anchors.left: corner.right
                anchors.right: parent.right
                height: config.letterHeight
                syncView: table
                clip: true
                delegate: Rectangle {
                    id: letterCell
                    required property int column
                    implicitHeight: config.letterHeight
                    color: AppTheme.panelSurface
                    border.width: 0.5
                    border.color: config.gridLine
                    ColumnLetterHeader {
                        objectName: "csvColumnLetter" + (letterCell.column - 1)
                        anchors.fill: parent
                        letter: letterCell.column > 0 ? gridController.columnLetters[letterCell.column - 1] ?? "" : ""
                        onMenuRequested: position => root.openColumnMenu(letterCell.column - 1, position)
                    }
                }
            }
            HorizontalHeaderView {
                id: titles
                objectName: "csvColumnTitles"
                anchors.left: corner.right
                anchors.right: parent.right
                anchors.top: letters.bottom
                height: config.titleHeight
                syncView: table
                clip: true
                delegate: GridColumnTitle {
                    id: titleCell
                    required property int column
                    required property string display
                    property bool ascending: true
                    implicitHeight: config.titleHeight
                    title: titleCell.display
                    layoutColumn: titleCell.column - 1
                    layout: gridController.columns
                    titleFont: config.titleFont
                    inset: config.cellInset
                    lineColor: config.gridLine
                    onSortRequested: {
                        gridController.sortByColumn(titleCell.column - 1, titleCell.ascending)
                        titleCell.ascending = !titleCell.ascending
                    }
                    onMenuRequested: position => gridMenu.openAt(gridController.gridColumnMenuItems(), titleCell.column - 1, position)
                }
            }
            GridColumnResizer {
                objectName: "csvColumnResizer"
                anchors.fill: titles
                z: 3
                layout: gridController.columns
                view: table
            }
            // The filter row the grid's column menu opens: a row shows when every filled
            // field's text is in its cell (any case).
            HorizontalHeaderView {
                id: filters
                objectName: "csvFilterRow"
                anchors.left: corner.right
                anchors.right: parent.right
                anchors.top: titles.bottom
                height: gridController.filterRowShown ? config.filterHeight : 0
                visible: gridController.filterRowShown
                syncView: table
                clip: true
                delegate: Rectangle {
                    id: filterCell
                    required property int column
                    implicitHeight: config.filterHeight
                    color: AppTheme.panelSurface
                    border.width: 0.5
                    border.color: config.gridLine
                    function takeTypingFocus() {
                        if (filterCell.column !== root.typingFilterColumn) return
                        filterField.forceActiveFocus()
                        filterField.cursorPosition = filterField.text.length
                    }
                    Component.onCompleted: takeTypingFocus()
                    TableView.onReused: takeTypingFocus()
                    TextField {
                        id: filterField
                        objectName: "csvFilterField" + (filterCell.column - 1)
                        anchors.fill: parent
                        anchors.margins: 6
                        text: gridController.columnFilter(filterCell.column - 1)
                        font: config.cellFont
                        leftPadding: 26
                        selectionColor: config.selectionFill
                        onTextEdited: {
                            root.typingFilterColumn = filterCell.column
                            gridController.setColumnFilter(filterCell.column - 1, text)
                        }
                        Icon {
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            size: 14
                            color: AppTheme.txtTertiary
                        }
                    }
                }
            }

            // The frozen number column: the same rows, only column 0.
            TableView {
                id: numbers
                objectName: "csvRowNumbers"
                anchors.top: filters.bottom
                anchors.bottom: parent.bottom
                width: root.numberColumnWidth
                clip: true
                interactive: false
                model: gridController.model
                syncView: table
                syncDirection: Qt.Vertical
                columnWidthProvider: column => column === 0 ? root.numberColumnWidth : 0
                rowHeightProvider: () => config.rowHeight
                delegate: Rectangle {
                    id: numberCell
                    required property int row
                    required property int column
                    required property int rowId
                    objectName: "csvRowNumber" + numberCell.row
                    implicitWidth: root.numberColumnWidth
                    implicitHeight: config.rowHeight
                    color: numberCell.row % 2 === 1 ? config.stripe : config.background
                    border.width: 0.5
                    border.color: config.gridLine
                    Text {
                        anchors.centerIn: parent
                        text: numberCell.row + 1
                        textFormat: Text.PlainText
                        font: AppTheme.font(11)
                        color: AppTheme.txtMuted
                    }
                    MouseArea {
                        id: numberMouse
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        property real pressY: 0
                        property bool dragged: false
                        onPressed: mouse => {
                            numberMouse.pressY = mouse.y
                            numberMouse.dragged = false
                        }
                        onPositionChanged: mouse => {
                            if (Math.abs(mouse.y - numberMouse.pressY) > 6) numberMouse.dragged = true
                        }
                        onReleased: mouse => {
                            if (!numberMouse.dragged) return
                            const target = Math.floor(numberCell.row + (mouse.y - numberMouse.pressY + config.rowHeight / 2) / config.rowHeight)
                            gridController.moveRow(numberCell.row, Math.max(0, Math.min(target, table.rows - 1)))
                        }
                        onClicked: mouse => {
                            if (!numberMouse.dragged) root.openRowMenu(numberCell.rowId, numberMouse.mapToGlobal(mouse.x, mouse.y))
                        }
                    }
                }
            }

            TableView {
                id: table
                objectName: "csvTable"
                anchors.left: numbers.right
                anchors.right: parent.right
                anchors.top: filters.bottom
                anchors.bottom: parent.bottom
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: gridController.model
                columnWidthProvider: column => column === 0 ? 0 : gridController.columns.widthAt(column - 1)
                rowHeightProvider: () => config.rowHeight
                Connections {
                    target: gridController.columns
                    function onChanged() { table.forceLayout() }
                }
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}
                delegate: Rectangle {
                    id: cell
                    required property int row
                    required property int column
                    required property string display
                    readonly property bool current: gridController.currentRow === cell.row && gridController.currentColumn === cell.column
                    readonly property bool inSelection: gridController.anchorRow >= 0
                        && cell.row >= Math.min(gridController.currentRow, gridController.anchorRow)
                        && cell.row <= Math.max(gridController.currentRow, gridController.anchorRow)
                    // A cell scrolled out waits in the table's pool until a cell coming in takes
                    // it. The table only stops drawing it, so it would stay in the scene with its
                    // last width, its name and its editor: a pooled cell is hidden, nameless and
                    // edits nothing until it is reused.
                    property bool pooled: false
                    TableView.onPooled: cell.pooled = true
                    TableView.onReused: cell.pooled = false
                    visible: !cell.pooled
                    readonly property bool editing: !cell.pooled && cell.current && gridController.editing
                    objectName: cell.pooled ? "" : "csvCell_" + cell.row + "_" + (cell.column - 1)
                    implicitWidth: root.dataColumnWidth
                    implicitHeight: config.rowHeight
                    color: cell.current ? config.activeFill : cell.inSelection ? config.selectionFill
                                        : cell.row % 2 === 1 ? config.stripe : config.background
                    border.width: cell.current ? 1 : 0.5
                    border.color: cell.current ? config.activeBorder : config.gridLine

                    GridCell {
                        anchors.fill: parent
                        visible: !cell.editing
                        value: cell.display
                        config: root.gridConfig
                    }
                    TapHandler {
                        id: cellTap
                        acceptedModifiers: Qt.KeyboardModifierMask
                        onTapped: gridController.setCurrentCell(cell.row, cell.column, (cellTap.point.modifiers & Qt.ShiftModifier) !== 0)
                    }
                    Repeater {
                        model: cell.editing ? 1 : 0
                        delegate: TextField {
                            id: editor
                            width: cell.width
                            height: cell.height
                            objectName: "csvCellEditor"
                            text: gridController.editorText
                            leftPadding: config.cellInset
                            rightPadding: config.cellInset
                            topPadding: 4
                            bottomPadding: 4
                            font: config.cellFont
                            color: AppTheme.txtPrimary
                            selectionColor: config.selectionFill
                            selectedTextColor: AppTheme.txtPrimary
                            background: Item {}
                            // A steady caret: the grid's look does not blink.
                            cursorDelegate: Rectangle {
                                width: 2
                                visible: editor.cursorVisible
                                color: AppTheme.accent
                            }
                            Component.onCompleted: {
                                editor.forceActiveFocus()
                                editor.cursorPosition = editor.text.length
                            }
                            onTextEdited: gridController.editorTextChanged(editor.text)
                            Keys.onReturnPressed: gridController.pressEnter(editor.text)
                            Keys.onEnterPressed: gridController.pressEnter(editor.text)
                            Keys.onEscapePressed: gridController.cancelEdit()
                            Keys.onTabPressed: gridController.pressTab(editor.text, false)
                            Keys.onBacktabPressed: gridController.pressTab(editor.text, true)
                            Keys.onUpPressed: gridController.moveCurrent(-1, 0)
                            Keys.onDownPressed: gridController.moveCurrent(1, 0)
                        }
                    }
                }
            }
        }
    }

    // The column or row menu, 220 wide and kept 8 inside the window.
    Popup {
        id: menu
        objectName: "csvMenu"
        property bool forColumn: true
        property int column: -1
        property int rowId: -1
        property var items: []
        parent: Overlay.overlay
        width: 220
        padding: 8
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: config.menuColor
            radius: 8
            border.width: 0.5
            border.color: AppTheme.bdrLight
        }

        function openAt(forColumn: bool, column: int, rowId: int, position: point) {
            close()
            menu.forColumn = forColumn
            menu.column = column
            menu.rowId = rowId
            menu.items = forColumn ? gridController.columnMenuItems() : gridController.rowMenuItems()
            const window = root.Window.window
            const local = window ? window.contentItem.mapFromGlobal(position.x, position.y) : position
            const at = gridController.menuPosition(local.x, local.y, window ? window.width : root.width,
                                                      window ? window.height : root.height, menu.items.length)
            menu.x = at.x
            menu.y = at.y
            menu.visible = true
        }

        contentItem: Column {
            Repeater {
                model: menu.items
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: (menu.forColumn ? "csvColumnMenuItem" : "csvRowMenuItem") + entry.index
                    width: 204
                    height: 38
                    radius: 6
                    color: entryMouse.containsMouse && entry.modelData.enabled ? AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                                                                               : AppTheme.transparent
                    opacity: entry.modelData.enabled ? 1 : 0.45
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 10
                        spacing: 10
                        Icon {
                            name: entry.modelData.icon
                            size: 16
                            color: entry.modelData.destructive ? AppTheme.criticalRed : AppTheme.txtSecondary
                        }
                        Text {
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: entry.modelData.destructive ? AppTheme.criticalRed : AppTheme.txtPrimary
                        }
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: entry.modelData.enabled
                        onClicked: {
                            const action = entry.modelData.action
                            menu.close()
                            if (menu.forColumn) {
                                if (entry.modelData.asksName) renameDialog.ask(menu.column)
                                else gridController.runColumnAction(action, menu.column)
                            } else {
                                gridController.runRowAction(action, menu.rowId)
                            }
                        }
                    }
                }
            }
        }
    }

    // The grid's own column menu beside each title.
    GridColumnMenu {
        id: gridMenu
        anchors.fill: parent
        layout: gridController.columns
        titles: gridController.columnTitles
        menuColor: config.menuColor
        onChosen: (action, column) => gridController.runGridColumnAction(action, column)
    }

    // "Rename column": the present name, focused; Enter or "Rename" hands in the trimmed text.
    Popup {
        id: renameDialog
        objectName: "csvRenameDialog"
        property int column: -1
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 320
        modal: true
        padding: 20
        background: Rectangle {
            color: AppTheme.bgCard
            radius: 12
        }
        function ask(column: int) {
            renameDialog.column = column
            nameField.text = gridController.columnName(column)
            open()
            nameField.forceActiveFocus()
            nameField.selectAll()
        }
        function finish() {
            const name = nameField.text
            close()
            gridController.renameColumn(renameDialog.column, name)
        }
        contentItem: ColumnLayout {
            spacing: 14
            Text {
                text: "Rename column"
                textFormat: Text.PlainText
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
            TextField {
                id: nameField
                objectName: "csvRenameField"
                Layout.fillWidth: true
                placeholderText: "Column name"
                onAccepted: renameDialog.finish()
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                TextActionButton {
                    text: "Cancel"
                    onClicked: renameDialog.close()
                }
                PrimaryButton {
                    text: "Rename"
                    onClicked: renameDialog.finish()
                }
            }
        }
    }
}
