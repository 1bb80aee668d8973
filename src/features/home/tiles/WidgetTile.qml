pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// One dashboard card. The host hands it the card's row (title, glyph, colour, size, the layout
// decided in C++) and learns of every action through the signals; the tile keeps no state of
// its own. `richBody`, when set, is the component that draws a rich card (the rows, visual,
// audio and analysis, over the card's RichTileModel that the host made); it gets the property
// interactive, and draws its own card in place of the tile's. Without one a rich card draws its
// header over its subtitle.
Item {
    id: root
    property string cardId
    property string title
    property string subtitle
    property string glyph
    property color widgetColor: AppTheme.accent
    property int tileSize: 0
    property var tile: ({})
    property bool refreshing: false
    property bool dismissing: false
    property Component dragHandle: null
    property Component richBody: null
    readonly property bool rich: root.tile.body === 1
    // The rich body draws its own card, so the tile's background and margins give way to it.
    readonly property bool richDrawn: root.rich && root.richBody !== null
    readonly property bool interactive: !root.refreshing

    signal tapped()
    signal dismissRequested(bool persistent)
    signal sizeRequested(int size)
    signal refreshRequested()
    signal settingsRequested()
    // The menu's "Reorder dashboard" and "Edit widgets", where the host offers them.
    signal reorderRequested()
    signal catalogRequested()

    implicitHeight: card.implicitHeight
    opacity: root.dismissing ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 200 } }

    function choose(row: int) {
        if (!root.interactive) return
        if (row === WidgetTileMenu.Refresh) root.refreshRequested()
        else if (row === WidgetTileMenu.Dismiss) root.dismissRequested(false)
        else if (row === WidgetTileMenu.Remove) root.dismissRequested(true)
        else if (row === WidgetTileMenu.Reorder) root.reorderRequested()
        else if (row === WidgetTileMenu.Catalog) root.catalogRequested()
    }

    Item {
        id: card
        objectName: "tileCard"
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: content.implicitHeight + (root.richDrawn ? 0 : 32)
        height: implicitHeight
        opacity: root.refreshing ? 0.45 : 1
        enabled: root.interactive

        readonly property var decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 12 }, AppTheme.isDark)
        BoxShadow {
            anchors.fill: parent
            radius: 12
            visible: !root.richDrawn && card.decoration.shadow.length > 0
            shadows: card.decoration.shadow
        }
        Rectangle {
            anchors.fill: parent
            visible: !root.richDrawn
            radius: 12
            color: card.decoration.color
            border.color: card.decoration.borderColor
            border.width: card.decoration.borderWidth
        }
        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: root.richDrawn ? 0 : 16
            spacing: 10

            // The small body: the icon box, the title and the subtitle on one tappable row.
            Item {
                objectName: "tileSmallBody"
                visible: !root.rich
                width: parent.width
                height: visible ? smallRow.implicitHeight : 0
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (root.interactive) root.tapped()
                }
                RowLayout {
                    id: smallRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    spacing: 12
                    WidgetTileIconBox {
                        glyph: root.glyph
                        widgetColor: root.widgetColor
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "tileTitle"
                            width: parent.width
                            text: root.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(15, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            objectName: "tileSubtitle"
                            width: parent.width
                            visible: root.subtitle.length > 0
                            text: root.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }

            // The rich body: the rich tile's own component, else the header over the subtitle.
            Loader {
                objectName: "tileRichBody"
                width: parent.width
                active: root.richDrawn
                visible: active
                sourceComponent: root.richBody
                onLoaded: item.interactive = Qt.binding(() => root.interactive)
            }
            WidgetTileHeader {
                objectName: "tileRichHeader"
                visible: root.rich && !root.richDrawn
                width: parent.width
                height: visible ? implicitHeight : 0
                title: root.title
                glyph: root.glyph
                widgetColor: root.widgetColor
                tappable: root.interactive
                onTapped: root.tapped()
            }
            Text {
                objectName: "tileRichSubtitle"
                visible: root.rich && !root.richDrawn && root.subtitle.length > 0
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.tileSize === 2 ? 6 : 3
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
        }
        WidgetTileControls {
            objectName: "tileControls"
            visible: root.tile.controls === true
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 16
            anchors.rightMargin: 12
            tile: root.tile
            tileSize: root.tileSize
            dragHandle: root.dragHandle
            onSettingsTapped: if (root.interactive) root.settingsRequested()
            onMenuChosen: row => root.choose(row)
            onSizeChosen: size => { if (root.interactive) root.sizeRequested(size) }
        }
    }

    // While the card refreshes it takes no input, under a softly pulsing panel. Made by file, and
    // only then: a dashboard makes a tile for every card, and seldom refreshes one.
    Loader {
        anchors.fill: card
        active: root.refreshing
        source: "WidgetTileRefreshingPanel.qml"
    }
}
