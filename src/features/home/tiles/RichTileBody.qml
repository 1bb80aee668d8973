// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Home

// A dashboard card's rich body: the header the tile gives, then what the widget knows (the data
// blocks), what the assistant sees (the analysis) and what it would do next (the action queue or
// the suggested actions). Flat, one block under the other; or sectioned, as an accordion (which
// needs a bounded height). Every rule lives in RichTileModel; this file lays it out.
//
// The host hands in the tile's model (made and fed by the host, one per card) and acts on
// the signals.
Item {
    id: root
    required property RichTileModel tile
    property bool sectioned: false
    property bool dismissing: false
    property bool interactive: true
    // The card's header (the tile's own), placed first in both layouts.
    property Component header: null
    signal itemTapped(string itemId, string route)
    signal openRoute(string route)
    signal tapped()
    // A memory or tracker was resolved: the host refreshes the card.
    signal refreshRequested()

    objectName: "richTileBody"
    implicitWidth: 360
    implicitHeight: column.implicitHeight
    opacity: root.dismissing ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 200 } }

    readonly property color accent: AppTheme.accentText(root.tile.widgetColor, AppTheme.isDark)

    Connections {
        target: root.tile
        function onItemTapped(itemId, route) { root.itemTapped(itemId, route) }
        function onOpenRoute(route) { root.openRoute(route) }
        function onTapped() { root.tapped() }
    }

    DecoratedBox {
        anchors.fill: parent
        decoration: AppTheme.cleanCardDecorationThemed({}, AppTheme.isDark)
    }
    Item {
        anchors.fill: parent
        anchors.margins: 0.5
        clip: true

        // The header, then the flat or the sectioned layout below it, placed by hand (a layout
        // object per tile cost more than the arithmetic) at whole pixels, as a layout places
        // them. The flat body is as high as it needs to be, or fills the rest of the tile with
        // `fillHeight`; the accordion always does.
        Item {
            id: column
            width: parent.width
            height: root.tile.fillHeight || root.sectioned ? parent.height : implicitHeight
            implicitHeight: headerLoader.height + (root.sectioned ? sectionedLoader.implicitHeight : flatLoader.implicitHeight)

            Loader {
                id: headerLoader
                width: column.width
                height: active ? implicitHeight : 0
                active: root.header !== null
                visible: active
                sourceComponent: root.header
            }
            Loader {
                id: flatLoader
                objectName: "flatLayout"
                y: Math.round(headerLoader.height)
                // No width of its own: the flat body takes the column's width itself. A Loader
                // with both sizes set resizes its item to both whenever its height changes, so a
                // height change caused by a new width would put back the Loader's width before
                // its own binding had caught up (a binding loop on the blocks' widths).
                height: root.tile.fillHeight ? Math.max(0, column.height - y) : implicitHeight
                active: !root.sectioned
                visible: !root.sectioned
                sourceComponent: flatComponent
            }
            Loader {
                id: sectionedLoader
                objectName: "sectionedLayout"
                y: Math.round(headerLoader.height)
                width: column.width
                height: Math.max(0, column.height - y)
                active: root.sectioned
                visible: root.sectioned
                sourceComponent: sectionedComponent
            }
        }
    }

    Component {
        id: flatComponent
        // Made at the body's width, so that its blocks' texts are laid out once. The blocks
        // one under the other, each at the whole pixel nearest its place; the flexible gap
        // takes what the tile has over them.
        Item {
            id: flat
            readonly property real analysisTop: blocks.height + gap.height
            readonly property real nextTop: analysisTop + (analysis.visible ? analysis.height : 0)
            width: column.width
            implicitHeight: blocks.height + (analysis.visible ? analysis.height : 0) + (next.visible ? next.height : 0)
            TileDataBlocks {
                id: blocks
                width: parent.width
                height: implicitHeight
                tile: root.tile
                accent: root.accent
                rowAccent: root.tile.widgetColor
                interactive: root.interactive
                onRefreshRequested: root.refreshRequested()
            }
            Item {
                id: gap
                objectName: "flexibleGap"
                y: Math.round(blocks.height)
                width: parent.width
                height: visible ? Math.max(0, flat.height - flat.implicitHeight) : 0
                visible: root.tile.flexibleGap
            }
            TileAnalysisZone {
                id: analysis
                y: Math.round(flat.analysisTop)
                width: parent.width
                height: implicitHeight
                visible: root.tile.hasAnalysis
                tile: root.tile
                showLabel: true
            }
            TileNextBlock {
                id: next
                y: Math.round(flat.nextTop)
                width: parent.width
                height: implicitHeight
                visible: root.tile.next !== RichTile.NoNext
                tile: root.tile
                accent: root.accent
            }
        }
    }
    Component {
        id: sectionedComponent
        TileAccordion {
            tile: root.tile
            accent: root.accent
            rowAccent: root.tile.widgetColor
            interactive: root.interactive
            onRefreshRequested: root.refreshRequested()
        }
    }
}
