// The grip is a component that the tile instantiates; Qt 6.4 cannot do that for a bound
// component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Home

// The grid (one to three columns by width) and the list (one column, tiles at most 820 wide and
// centred) of the cards that have something to show, placed by the masonry, always scrollable.
// Each tile carries a grip: dragging it onto another tile moves the card just before that one,
// and into the free space under a column's last tile moves it to the end.
Flickable {
    id: root
    property DashboardBodyController body: null
    property bool listMode: false
    readonly property real sidePadding: 24
    readonly property real innerWidth: root.listMode ? masonry.listTileWidth(root.width - 2 * root.sidePadding)
                                                     : root.width - 2 * root.sidePadding
    readonly property int columns: root.listMode ? 1 : masonry.columnsFor(root.innerWidth)
    readonly property real columnWidth: (root.innerWidth - (root.columns - 1) * masonry.spacing) / root.columns

    signal settingsRequested(string cardId)

    objectName: root.listMode ? "dashboardList" : "dashboardGrid"
    clip: true
    // Always scrollable, even when everything fits.
    contentWidth: width
    contentHeight: Math.max(canvas.y + masonry.contentHeight + 32, height + 1)
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick
    T.ScrollBar.vertical: ThinScrollBar {}

    // Each tile reports its height under its card's id, and is placed by it: the model's rows
    // move under the delegates while a new order is applied.
    DashboardMasonry {
        id: masonry
        model: root.body ? root.body.cards : null
        columns: root.columns
        spacing: 16
    }

    Item {
        id: canvas
        x: (root.width - root.innerWidth) / 2
        y: 16
        width: root.innerWidth
        height: masonry.contentHeight

        Repeater {
            id: repeater
            model: root.body ? root.body.cards : null
            delegate: DropArea {
                id: slot
                required property int index
                required property string cardId
                required property string title
                required property string subtitle
                required property string glyph
                required property color widgetColor
                required property int tileSize
                required property var tile
                required property bool renderable
                required property bool refreshing
                property bool hovering: false

                objectName: "tileSlot_" + slot.cardId
                visible: slot.renderable
                keys: ["dashboard-tile"]
                x: (masonry.revision, masonry.columnOf(slot.cardId)) * (root.columnWidth + masonry.spacing)
                y: (masonry.revision, masonry.yOf(slot.cardId))
                width: root.columnWidth
                height: tile.implicitHeight
                function report() { masonry.setHeight(slot.cardId, slot.renderable ? slot.height : -1) }
                onHeightChanged: slot.report()
                onRenderableChanged: slot.report()
                onCardIdChanged: slot.report()
                Component.onCompleted: slot.report()

                // Its own position is refused.
                onEntered: drag => {
                    const from = drag.source ? drag.source.position : -1
                    drag.accepted = from >= 0 && from !== slot.index
                    slot.hovering = drag.accepted
                }
                onExited: slot.hovering = false
                onDropped: drop => {
                    slot.hovering = false
                    const from = drop.source ? drop.source.position : -1
                    if (from >= 0 && from !== slot.index && root.body) root.body.move(from, slot.index)
                }

                DashboardTile {
                    id: tile
                    objectName: "tile_" + slot.cardId
                    width: parent.width
                    body: root.body
                    cardId: slot.cardId
                    title: slot.title
                    subtitle: slot.subtitle
                    glyph: slot.glyph
                    widgetColor: slot.widgetColor
                    tileSize: slot.tileSize
                    tile: slot.tile
                    refreshing: slot.refreshing
                    dragHandle: grip
                    onSettingsRequested: root.settingsRequested(slot.cardId)
                }
                Rectangle {
                    anchors.fill: tile
                    anchors.margins: -2
                    radius: 14
                    color: AppTheme.transparent
                    border.width: 2
                    border.color: slot.hovering ? AppTheme.accent : AppTheme.transparent
                    Behavior on border.color { ColorAnimation { duration: 140 } }
                }
                Component {
                    id: grip
                    Item {
                        id: handle
                        objectName: "tileGrip"
                        implicitWidth: 24
                        implicitHeight: 24
                        Text {
                            anchors.centerIn: parent
                            text: ShellNav.glyphFor("grip")
                            textFormat: Text.PlainText
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 16
                            color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.55)
                        }
                        // The drag image follows the pointer itself, its hot spot under it: a
                        // drag target would move it by the pointer's travel from wherever it
                        // stood, and drop the card where the pointer is not.
                        MouseArea {
                            id: gripMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            preventStealing: true
                            cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                            function follow(mouse) {
                                const at = handle.mapToItem(canvas, mouse.x, mouse.y)
                                ghost.x = at.x - ghost.Drag.hotSpot.x
                                ghost.y = at.y - ghost.Drag.hotSpot.y
                            }
                            onPressed: mouse => {
                                root.beginDrag(slot.index, tile)
                                gripMouse.follow(mouse)
                                ghost.visible = true
                                ghost.Drag.active = true
                            }
                            onPositionChanged: mouse => { if (ghost.Drag.active) gripMouse.follow(mouse) }
                            onReleased: {
                                ghost.Drag.drop()
                                ghost.Drag.active = false
                                ghost.visible = false
                            }
                            onCanceled: {
                                ghost.Drag.active = false
                                ghost.visible = false
                            }
                        }
                        T.ToolTip.visible: gripMouse.containsMouse && !gripMouse.pressed
                        T.ToolTip.delay: 400
                        T.ToolTip.text: qsTr("Drag to reorder")
                    }
                }
            }
        }

        // Under each column's last tile, down to the foot of the page: a drop there puts the
        // card at the end.
        Repeater {
            model: root.columns
            delegate: DropArea {
                id: tail
                required property int index
                readonly property real foot: (masonry.revision, masonry.footOf(tail.index))
                property bool hovering: false
                objectName: "columnTail_" + tail.index
                keys: ["dashboard-tile"]
                x: tail.index * (root.columnWidth + masonry.spacing)
                y: tail.foot > 0 ? tail.foot + masonry.spacing : 0
                width: root.columnWidth
                height: Math.max(64, root.contentHeight - canvas.y - tail.y)
                onEntered: drag => {
                    drag.accepted = drag.source !== null && drag.source.position >= 0
                    tail.hovering = drag.accepted
                }
                onExited: tail.hovering = false
                onDropped: drop => {
                    tail.hovering = false
                    const from = drop.source ? drop.source.position : -1
                    if (from >= 0 && root.body) root.body.move(from, repeater.count)
                }
                Rectangle {
                    width: parent.width
                    height: 64
                    radius: 14
                    color: AppTheme.transparent
                    border.width: 2
                    border.color: tail.hovering ? AppTheme.accent : AppTheme.transparent
                    Behavior on border.color { ColorAnimation { duration: 140 } }
                }
            }
        }

        // The drag image: the tile being dragged, slightly transparent, at most 340 wide.
        ShaderEffectSource {
            id: ghost
            objectName: "dragGhost"
            property int position: -1
            visible: false
            z: 10
            width: Math.min(340, root.columnWidth)
            height: ghost.sourceItem && ghost.sourceItem.width > 0
                    ? ghost.width * ghost.sourceItem.height / ghost.sourceItem.width : 80
            opacity: 0.8
            live: false
            Drag.keys: ["dashboard-tile"]
            Drag.hotSpot.x: ghost.width / 2
            Drag.hotSpot.y: 12
        }
    }

    // The dragged tile's position and picture come from the grip that started the drag.
    function beginDrag(position, item) {
        ghost.position = position
        ghost.sourceItem = item
    }
}
