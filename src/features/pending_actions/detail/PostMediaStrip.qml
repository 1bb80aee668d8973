pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// "Images (n)" or "Videos (n)" above a strip of square thumbnails; a placeholder where there is
// no picture or it does not load. Videos carry a play mark.
ColumnLayout {
    id: root
    property string label
    property var tiles: []
    property bool video: false
    readonly property real tileSize: 96

    spacing: 8
    visible: root.tiles.length > 0

    Text {
        text: root.label + " (" + root.tiles.length + ")"
        textFormat: Text.PlainText
        font: AppTheme.font(13, 600)
        color: AppTheme.txtSecondary
    }
    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: root.tileSize
        contentWidth: strip.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: strip
            spacing: 8
            Repeater {
                model: root.tiles
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    readonly property string source: root.video ? tile.modelData.videoThumbnail : tile.modelData.thumbnail
                    width: root.tileSize
                    height: root.tileSize
                    radius: 8
                    clip: true
                    color: AppTheme.bgSecondary
                    Icon {
                        anchors.centerIn: parent
                        visible: picture.status !== Image.Ready
                        name: root.video ? "video" : "image"
                        size: 28
                        color: AppTheme.txtSecondary
                    }
                    Image {
                        id: picture
                        objectName: "thumbnail"
                        anchors.fill: parent
                        source: tile.source
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        visible: status === Image.Ready
                    }
                    Rectangle {
                        visible: root.video
                        anchors.centerIn: parent
                        width: 36
                        height: 36
                        radius: 18
                        color: AppTheme.withOpacity(AppTheme.black, 0.55)
                        Icon { anchors.centerIn: parent; name: "play"; size: 18; color: AppTheme.white }
                    }
                }
            }
        }
    }
}
