import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// Rich tiles of every kind on one page, for review by eye: rows of every leading kind with an
// expanded row, a stat grid with analysis and suggestions, a trend chart, a stream poster, a
// playing playbar with the playing row's progress, and the sectioned accordion. The gallery test
// makes each body's tile (its card and the audio state), and saves tiles_light.png and
// tiles_dark.png.
Window {
    id: window
    required property RichTileModel galleryRows
    required property RichTileModel galleryStats
    required property RichTileModel galleryTrend
    required property RichTileModel galleryStream
    required property RichTileModel galleryPlaybar
    required property RichTileModel gallerySectioned
    width: 1340
    height: 1340
    visible: true
    color: AppTheme.bg

    component Header: Item {
        property string title
        implicitHeight: 48
        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: parent.title
            textFormat: Text.PlainText
            font: AppTheme.font(15, 600)
            color: AppTheme.txtPrimary
        }
    }

    GridLayout {
        x: 20
        y: 20
        width: window.width - 40
        columns: 3
        columnSpacing: 20
        rowSpacing: 20

        RichTileBody {
            objectName: "galleryRows"
            tile: window.galleryRows
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.rowSpan: 2
            header: Header { title: "Every kind of row" }
        }
        RichTileBody {
            objectName: "galleryStats"
            tile: window.galleryStats
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            header: Header { title: "Revenue today" }
        }
        RichTileBody {
            objectName: "galleryTrend"
            tile: window.galleryTrend
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            header: Header { title: "Engagement by platform" }
        }
        RichTileBody {
            objectName: "galleryStream"
            tile: window.galleryStream
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            header: Header { title: "Dining room" }
        }
        RichTileBody {
            objectName: "galleryPlaybar"
            tile: window.galleryPlaybar
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            header: Header { title: "Morning digest" }
        }
        RichTileBody {
            objectName: "gallerySectioned"
            tile: window.gallerySectioned
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.preferredHeight: 440
            sectioned: true
            header: Header { title: "Sectioned, as on the phone" }
        }
    }
}
