pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The phone rail: a 96 px panel of large tiles sliding in from the left (`leftSide`) or right
// edge over a dimmed window. It closes itself before it runs the chosen action: a tile's action,
// or "More" (always the last tile, muted). A tap on the dimmed area closes it and runs nothing.
// Entries are maps with label, an optional icon (asset name), an optional glyph and action
// (a function).
Popup {
    id: root
    objectName: "mobileRail"
    property bool leftSide: true
    property var items: []
    property var trailingItems: []
    property var moreAction
    // 0 hidden, 1 shown; eased out forward and in on the way back.
    property real shown: 0
    property var followUp: null
    readonly property real layerWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real layerHeight: Overlay.overlay ? Overlay.overlay.height : 0

    function show() {
        root.followUp = null
        root.open()
        slide.from = root.shown
        slide.to = 1
        slide.easing.type = Easing.OutCubic
        slide.restart()
    }
    function dismiss(action) {
        if (closing.running) return
        root.followUp = typeof action === "function" ? action : null
        slide.stop()
        closing.from = root.shown
        closing.restart()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: root.layerWidth
    height: root.layerHeight
    padding: 0
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape
    background: null
    Overlay.modal: Item {}
    onAboutToHide: if (!closing.running && root.shown > 0) root.shown = 0

    NumberAnimation { id: slide; target: root; property: "shown"; duration: 220 }
    SequentialAnimation {
        id: closing
        property alias from: back.from
        NumberAnimation { id: back; target: root; property: "shown"; to: 0; duration: 220; easing.type: Easing.InCubic }
        ScriptAction {
            script: {
                const next = root.followUp
                root.followUp = null
                root.close()
                if (next) next()
            }
        }
    }

    ModalPresenceGuard { active: root.visible }

    component RailTile: Item {
        id: tile
        property string label
        property string icon
        property string glyph
        property bool muted: false
        signal activated()
        width: ListView.view ? ListView.view.width : 96
        height: tileColumn.height + 32
        Column {
            id: tileColumn
            y: 16
            width: parent.width
            spacing: 8
            Text {
                objectName: "railTileIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 26
                height: 26
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                // An asset (drawn with its icon-font stand-in) wins over a glyph.
                text: tile.icon.length > 0 ? ShellNav.glyphFor(tile.icon) : tile.glyph
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 26
                color: tile.muted ? AppTheme.txtSecondary : AppTheme.txtPrimary
            }
            Text {
                objectName: "railTileLabel"
                x: 4
                width: parent.width - 8
                horizontalAlignment: Text.AlignHCenter
                text: tile.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(10, 300, 0.6)
                lineHeight: 1.2
                color: AppTheme.txtSecondary
            }
        }
        InkRipple { id: ripple }
        TapHandler {
            onPressedChanged: if (pressed) ripple.start(point.position.x, point.position.y)
            onTapped: tile.activated()
        }
    }
    component RailDivider: Item {
        width: 96
        height: 9
        Rectangle {
            x: 16
            y: 4
            width: parent.width - 32
            height: 1
            color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.08)
        }
    }

    contentItem: Item {
        Rectangle {
            objectName: "mobileRailBarrier"
            anchors.fill: parent
            color: AppTheme.withOpacity(AppTheme.black, 0.32 * root.shown)
            TapHandler { onTapped: root.dismiss(null) }
        }
        RoundedBox {
            id: panel
            objectName: "mobileRailPanel"
            width: 96
            height: parent.height
            x: root.leftSide ? -96 * (1 - root.shown) : parent.width - 96 * root.shown
            color: AppTheme.bgCard
            topLeftRadius: root.leftSide ? 0 : 20
            bottomLeftRadius: root.leftSide ? 0 : 20
            topRightRadius: root.leftSide ? 20 : 0
            bottomRightRadius: root.leftSide ? 20 : 0
            clip: true
            TapHandler {} // taps on the panel do not reach the barrier
            Flickable {
                anchors.fill: parent
                contentHeight: tiles.height
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: tiles
                    width: 96
                    topPadding: 12
                    bottomPadding: 12
                    Repeater {
                        model: root.items
                        delegate: RailTile {
                            required property var modelData
                            objectName: "railTile_" + modelData.label
                            width: 96
                            label: modelData.label
                            icon: modelData.icon || ""
                            glyph: modelData.glyph || ""
                            onActivated: root.dismiss(modelData.action)
                        }
                    }
                    RailDivider { objectName: "railDivider"; visible: root.trailingItems.length > 0 }
                    Repeater {
                        model: root.trailingItems
                        delegate: RailTile {
                            required property var modelData
                            objectName: "railTile_" + modelData.label
                            width: 96
                            label: modelData.label
                            icon: modelData.icon || ""
                            glyph: modelData.glyph || ""
                            onActivated: root.dismiss(modelData.action)
                        }
                    }
                    RailDivider { objectName: "railDivider" }
                    RailTile {
                        objectName: "railTile_More"
                        width: 96
                        label: "More"
                        glyph: Icons.glyph("more")
                        muted: true
                        onActivated: root.dismiss(root.moreAction)
                    }
                }
            }
        }
    }
}
