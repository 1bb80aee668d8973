import QtQuick
import Morvane
import Morvane.SidePanel

// A column's title cell in the panel's grids: a tap sorts by the column, the grid's own column
// menu opens from the button at its end, and where the grid allows it the title drags the
// column to another place. Widths, order and hidden columns are the layout's.
Rectangle {
    id: root
    property string title
    // The column in the layout (data columns from 0).
    property int layoutColumn: -1
    property GridColumnLayout layout: null
    property bool draggable: false
    property font titleFont
    property real inset: 10
    property color lineColor
    signal sortRequested()
    signal menuRequested(point globalPosition)
    signal moveRequested(int to)

    color: AppTheme.panelSurface
    border.width: 0.5
    border.color: root.lineColor

    // The title slides with the pointer while it is dragged.
    Item {
        id: face
        width: root.width
        height: root.height
        x: titleMouse.dragging ? titleMouse.offset : 0
        opacity: titleMouse.dragging ? 0.7 : 1
        Text {
            anchors.fill: parent
            anchors.leftMargin: root.inset
            anchors.rightMargin: root.inset + 18
            verticalAlignment: Text.AlignVCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.titleFont
            color: AppTheme.txtSecondary
        }
    }
    MouseArea {
        id: titleMouse
        objectName: "gridColumnTitle" + root.layoutColumn
        property real pressX: 0
        property real offset: 0
        property bool dragging: false
        anchors.fill: parent
        anchors.rightMargin: 24
        cursorShape: titleMouse.dragging ? Qt.ClosedHandCursor : Qt.PointingHandCursor
        preventStealing: true
        onPressed: mouse => {
            titleMouse.pressX = titleMouse.mapToItem(root, mouse.x, 0).x
            titleMouse.offset = 0
            titleMouse.dragging = false
        }
        onPositionChanged: mouse => {
            if (!root.draggable) return
            titleMouse.offset = titleMouse.mapToItem(root, mouse.x, 0).x - titleMouse.pressX
            if (Math.abs(titleMouse.offset) > 6) titleMouse.dragging = true
        }
        onReleased: {
            if (!titleMouse.dragging || !root.layout) return
            const to = root.layout.dropIndex(root.layoutColumn, titleMouse.offset)
            titleMouse.dragging = false
            titleMouse.offset = 0
            if (to !== root.layoutColumn) root.moveRequested(to)
        }
        onCanceled: titleMouse.dragging = false
        onClicked: if (!titleMouse.dragging) root.sortRequested()
    }
    Icon {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        name: "moreVertical"
        size: 14
        color: menuMouse.containsMouse ? AppTheme.txtPrimary : AppTheme.txtTertiary
    }
    MouseArea {
        id: menuMouse
        objectName: "gridColumnMenuButton" + root.layoutColumn
        anchors.right: parent.right
        anchors.rightMargin: 6
        width: 18
        height: parent.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => root.menuRequested(menuMouse.mapToGlobal(mouse.x, mouse.y))
    }
    // The right edge shows the resize cursor; the grid's resizer above the titles takes the
    // drag (a delegate would lose it when the table lays its columns out again).
    MouseArea {
        objectName: "gridColumnEdge" + root.layoutColumn
        anchors.right: parent.right
        width: 6
        height: parent.height
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.SizeHorCursor
    }
}
