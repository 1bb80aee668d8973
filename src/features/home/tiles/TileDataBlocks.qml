// qmllint disable unqualified
// Its parts are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Home

// What the widget knows, in order: the digest's playbar, the visual, the playing row's progress,
// the memories awaiting review, the trackers' health, the preview rows and the footer with the
// count of rows not shown. A resolved memory or tracker asks for the card's refresh.
// Each block takes the width it is given as it is made (its texts are laid out once, not again
// when the layout places it).
// A column, not a layout: Qt 6.4's layouts keep the items they laid out until their next pass,
// and a resize before it would reach the rows the list has just deleted. Each part keeps the
// whole height, rounded up, that the layout gave it.
Column {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent    // the accent text colour of the widget's colour
    property color rowAccent: AppTheme.accent // the widget's colour
    property bool interactive: true
    signal refreshRequested()
    spacing: 0

    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.hasPlaybar
        visible: active
        sourceComponent: playbarComponent
    }
    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.visual !== RichTile.NoVisual
        visible: active
        sourceComponent: visualComponent
    }
    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.hasProgress
        visible: active
        sourceComponent: progressComponent
    }
    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.hasMemoryReview
        visible: active
        sourceComponent: memoryComponent
    }
    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.hasTrackingHealth
        visible: active
        sourceComponent: trackingComponent
    }
    Repeater {
        model: root.tile.rows
        delegate: TilePreviewRow {
            id: rowDelegate
            // The row and its place, set by the delegate model.
            required index
            required row
            width: root.width
            height: Math.ceil(implicitHeight)
            accent: root.rowAccent
            interactive: root.interactive
            onTapped: root.tile.tapRow(rowDelegate.index)
            onChevronTapped: root.tile.rows.toggleExpanded(rowDelegate.index)
            onPlayTapped: root.tile.toggleRowAudio(rowDelegate.index)
        }
    }
    // The count of rows not shown, made only for a tile that hides some.
    Loader {
        width: root.width
        height: Math.ceil(implicitHeight)
        active: root.tile.hasFooter
        visible: active
        sourceComponent: footerComponent
    }

    Component {
        id: footerComponent
        Item {
            objectName: "richFooter"
            implicitHeight: 36
            Row {
                anchors.centerIn: parent
                spacing: 4
                Text {
                    objectName: "richFooterText"
                    text: root.tile.footerText
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 500)
                    color: root.accent
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrowRight"
                    size: 12
                    color: root.accent
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.interactive
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tile.tapFooter()
            }
        }
    }

    Component {
        id: playbarComponent
        TilePlaybarStrip {
            tile: root.tile
            accent: root.accent
        }
    }

    Component {
        id: visualComponent
        TileRichVisual {
            tile: root.tile
            accent: root.accent
        }
    }

    Component {
        id: progressComponent
        TileAudioProgressStrip {
            tile: root.tile
            accent: root.accent
        }
    }

    Component {
        id: memoryComponent
        HomeReviewSectionView {
            section: root.tile.memoryReview
            rowAccent: root.rowAccent
            interactive: root.interactive
            onResolved: root.refreshRequested()
        }
    }

    Component {
        id: trackingComponent
        HomeReviewSectionView {
            section: root.tile.trackingHealth
            rowAccent: root.rowAccent
            interactive: root.interactive
            onResolved: root.refreshRequested()
        }
    }
}
