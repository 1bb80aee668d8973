pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane

// The anchored popup menu. Set the anchor and the rows, call show(); the popup is its own
// handle: dismiss() closes it once, however often it is called. While open, the rest of the
// window takes no pointer input: a tap outside only closes the menu, and Escape (the back
// action) closes the menu, not the page. Menus are not counted in ModalPresence. A menu that
// closes with no row chosen since it opened (a tap outside, Escape, dismiss(), or an anchor
// that cannot show it) reports `dismissed`, so a caller waiting for a choice learns there is none.
T.Popup {
    id: root
    property Item anchorItem
    property var items: []
    property int align: PopupAlign.Start
    property bool dismissOnSelect: true
    property Component header: null
    property real menuWidth: 240
    property real rowHeight: 36
    property bool multiSelect: false
    readonly property bool closed: !root.visible
    // The menu card, made at the first opening and kept: a menu never opened costs its popup
    // alone (a bar or card often holds several).
    property ElegantPopupMenu menu: null
    property bool rowChosen: false
    signal selected(var value)
    signal dismissed()

    function makeMenu() {
        if (!root.menu) root.menu = menuCard.createObject(holder) as ElegantPopupMenu
    }

    function show() {
        if (!root.anchorItem || !root.anchorItem.visible || !root.anchorItem.Window.window) {
            root.dismissed()
            return root
        }
        const layer = T.Overlay.overlay
        const origin = root.anchorItem.mapToItem(layer, 0, 0)
        const place = PopupPlacement.placeMenu(Qt.rect(origin.x, origin.y, root.anchorItem.width, root.anchorItem.height),
                                               Qt.size(layer.width, layer.height), root.menuWidth,
                                               root.items.length, root.align)
        root.makeMenu()
        root.menu.maxHeight = place.maxHeight
        root.menu.resetSelection()
        root.x = place.left
        root.y = place.top
        root.open()
        return root
    }
    function dismiss() {
        if (root.visible) root.close()
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    parent: T.Overlay.overlay
    modal: true
    dim: false
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: root.menuWidth
    transformOrigin: root.align === PopupAlign.End ? T.Popup.TopRight
                   : root.align === PopupAlign.Center ? T.Popup.Top : T.Popup.TopLeft
    background: null
    T.Overlay.modal: Item {}
    enter: MenuEnterTransition {}
    exit: null

    onAboutToShow: {
        root.rowChosen = false
        root.makeMenu()
    }
    onClosed: {
        if (!root.rowChosen) root.dismissed()
    }

    contentItem: Item {
        id: holder
        implicitWidth: root.menu ? root.menu.implicitWidth : root.menuWidth
        implicitHeight: root.menu ? root.menu.implicitHeight : 0
    }
    Component {
        id: menuCard
        ElegantPopupMenu {
            items: root.items
            menuWidth: root.menuWidth
            rowHeight: root.rowHeight
            multiSelect: root.multiSelect
            header: root.header
            onRowTapped: value => {
                root.rowChosen = true
                if (!root.multiSelect && root.dismissOnSelect) root.dismiss()
                root.selected(value)
            }
        }
    }
}
