pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// "/unified-home" in a wide window: the monogram over the four home prompts. A tile only puts
// its prompt into the shell's composer; writing and sending happen there.
RoutedPage {
    id: root
    objectName: "desktopHomePage"
    background: Rectangle { color: AppTheme.bg }

    required property DesktopHomeController controller

    Item {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(920, root.width)
        height: root.height
        readonly property real inner: width - 64
        readonly property real gridWidth: Math.min(680, column.inner)
        readonly property real tileWidth: (column.gridWidth - 16) / 2
        readonly property real tileHeight: column.tileWidth / 3.8
        readonly property real contentHeight: 96 + 56 + grid.height
        // The free space above and below, three parts to two.
        readonly property real freeSpace: Math.max(0, column.height - column.contentHeight)

        // The brand's monogram in the primary text colour.
        TintedImage {
            id: monogram
            objectName: "homeMonogram"
            anchors.horizontalCenter: parent.horizontalCenter
            y: column.freeSpace * 3 / 5
            width: 96
            height: 96
            source: root.controller.monogramSource
            color: AppTheme.txtPrimary
            opacity: 0.5
        }

        Grid {
            id: grid
            objectName: "homePromptGrid"
            anchors.horizontalCenter: parent.horizontalCenter
            y: monogram.y + 96 + 56
            columns: 2
            columnSpacing: 16
            rowSpacing: 14
            Repeater {
                model: root.controller.prompts
                delegate: Item {
                    id: tile
                    required property string modelData
                    required property int index
                    objectName: "homePrompt" + tile.index
                    width: column.tileWidth
                    height: column.tileHeight
                    readonly property bool hovered: tileMouse.containsMouse
                    BoxShadow {
                        anchors.fill: parent
                        radius: 16
                        visible: !AppTheme.isDark
                        shadows: [{ color: AppTheme.subtleOverlay(tile.hovered ? 0.07 : 0.03, false), x: 0,
                                    y: tile.hovered ? 3 : 1, blur: tile.hovered ? 16 : 6, spread: 0 }]
                    }
                    RoundedBox {
                        anchors.fill: parent
                        radius: 16
                        color: AppTheme.bgCard
                        borderWidth: 0.5
                        borderColor: AppTheme.withOpacity(AppTheme.bdrNeutral, tile.hovered ? 0.2 : 0.1)
                        Behavior on borderColor { ColorAnimation { duration: 150 } }
                    }
                    Text {
                        x: 18
                        y: 12
                        width: parent.width - 36
                        height: parent.height - 24
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: tile.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: AppTheme.font(15, 400)
                        lineHeight: 1.3
                        color: AppTheme.txtPrimary
                    }
                    MouseArea {
                        id: tileMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.choose(tile.index)
                    }
                }
            }
        }
    }
}
