// The size picker is the header component the kit's menu instantiates; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Home

// A tile's more menu, with the size picker as its header where the tile's layout has one. A
// file of its own, made by file at the more button's first tap and kept (WidgetTileControls): a
// dashboard makes a tile for every card, and a closed popup for each would be made with the
// cards' first frame for nothing.
ElegantPopup {
    id: menu
    required property WidgetTileControls controls
    objectName: "tileMoreMenu"
    align: PopupAlign.End
    menuWidth: 240
    items: menu.controls.tile.menuRows || []
    header: menu.controls.tile.sizePicker === true ? sizePicker : null
    onSelected: value => menu.controls.menuChosen(value)

    Component {
        id: sizePicker
        WidgetTileSizePicker {
            width: 240
            current: menu.controls.tileSize
            onChosen: size => menu.controls.sizeChosen(size)
        }
    }
}
