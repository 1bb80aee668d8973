// The size picker is the header component the kit's menu instantiates; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Home

// The tile's top-right controls, left to right: the host's drag handle, the settings button
// ("Tune this widget") and the more button, which opens the more menu with the size picker as
// its header. What is shown comes from the tile's decided layout.
Row {
    id: root
    property var tile: ({})
    property int tileSize: 0
    property Component dragHandle: null
    signal settingsTapped()
    signal menuChosen(int row)   // a WidgetTileMenu.Row
    signal sizeChosen(int size)

    spacing: 8

    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.dragHandle !== null
        visible: active
        sourceComponent: root.dragHandle
    }
    WidgetTileControlButton {
        objectName: "tileSettingsButton"
        visible: root.tile.settingsButton === true
        glyph: ShellNav.glyphFor("tune")
        tooltip: qsTr("Tune this widget")
        onTapped: root.settingsTapped()
    }
    WidgetTileControlButton {
        id: moreButton
        objectName: "tileMoreButton"
        visible: root.tile.moreButton === true
        glyph: ShellNav.glyphFor("more")
        tooltip: qsTr("More options")
        onTapped: menu.show()
    }
    ElegantPopup {
        id: menu
        objectName: "tileMoreMenu"
        anchorItem: moreButton
        align: PopupAlign.End
        menuWidth: 240
        items: root.tile.menuRows || []
        header: root.tile.sizePicker === true ? sizePicker : null
        onSelected: value => root.menuChosen(value)
    }
    Component {
        id: sizePicker
        WidgetTileSizePicker {
            width: 240
            current: root.tileSize
            onChosen: size => root.sizeChosen(size)
        }
    }
}
