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
    // The more menu (WidgetTileMoreMenu), made at the more button's first tap and kept. Untyped:
    // typed, its file would be compiled with this one.
    property var menu: null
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
        onTapped: {
            if (!root.menu)
                root.menu = Qt.createComponent("WidgetTileMoreMenu.qml").createObject(root, {
                    anchorItem: moreButton, controls: root
                })
            root.menu.show()
        }
    }
}
