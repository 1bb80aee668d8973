pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// The grid's own column menu ("Set filter", "Hide column", "Set columns", ...) at the pointer,
// kept 8 inside the window, and the "Set columns" list of every column with its shown flag.
Item {
    id: root
    property GridColumnLayout layout: null
    property var titles: []
    property color menuColor: AppTheme.bgCard
    signal chosen(int action, int column)

    function openAt(items: var, column: int, position: point) {
        if (!root.layout) return
        menu.close()
        menu.column = column
        menu.items = items
        const window = root.Window.window
        const local = window ? window.contentItem.mapFromGlobal(position.x, position.y) : position
        const at = root.layout.menuPosition(local.x, local.y, window ? window.width : root.width,
                                                  window ? window.height : root.height, items.length)
        menu.x = at.x
        menu.y = at.y
        menu.open()
    }
    function chooseColumns(position: point) {
        if (!root.layout) return
        const window = root.Window.window
        const local = window ? window.contentItem.mapFromGlobal(position.x, position.y) : position
        const at = root.layout.menuPosition(local.x, local.y, window ? window.width : root.width,
                                                  window ? window.height : root.height, root.titles.length)
        columnsPopup.x = at.x
        columnsPopup.y = at.y
        columnsPopup.open()
    }

    Popup {
        id: menu
        objectName: "gridColumnMenu"
        property int column: -1
        property var items: []
        parent: Overlay.overlay
        width: 220
        padding: 8
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: root.menuColor
            radius: 8
            border.width: 0.5
            border.color: AppTheme.bdrLight
        }
        contentItem: Column {
            Repeater {
                model: menu.items
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "gridColumnMenuItem" + entry.index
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
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: AppTheme.txtPrimary
                        }
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: entry.modelData.enabled
                        onClicked: mouse => {
                            const action = entry.modelData.action
                            const column = menu.column
                            const at = entryMouse.mapToGlobal(mouse.x, mouse.y)
                            menu.close()
                            if (entry.modelData.asksColumns) root.chooseColumns(at)
                            else root.chosen(action, column)
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: columnsPopup
        objectName: "gridColumnsPopup"
        parent: Overlay.overlay
        width: 220
        padding: 8
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: root.menuColor
            radius: 8
            border.width: 0.5
            border.color: AppTheme.bdrLight
        }
        contentItem: Flickable {
            implicitHeight: Math.min(columnList.height, 320)
            contentHeight: columnList.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: columnList
                Repeater {
                    model: root.titles
                    delegate: Rectangle {
                        id: columnRow
                        required property string modelData
                        required property int index
                        readonly property bool shown: !!root.layout && root.layout.hiddenCount >= 0 && !root.layout.isHidden(columnRow.index)
                        objectName: "gridColumnToggle" + columnRow.index
                        width: 204
                        height: 34
                        radius: 6
                        color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            spacing: 10
                            Icon {
                                name: columnRow.shown ? "squareCheck" : "square"
                                size: 16
                                color: columnRow.shown ? AppTheme.accent : AppTheme.txtTertiary
                            }
                            Text {
                                width: 160
                                text: columnRow.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(13)
                                color: AppTheme.txtPrimary
                            }
                        }
                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: if (root.layout) root.layout.setHidden(columnRow.index, columnRow.shown)
                        }
                    }
                }
            }
        }
    }
}
