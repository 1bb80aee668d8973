pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat

// The picture of an image attachment: from its local file while that exists, else from its
// link, with a progress ring while it loads and the file's icon when there is nothing to show.
Item {
    id: root
    objectName: "attachmentPicture"
    property var tile: ({})
    // A single picture keeps its own size up to 200 by 200; a thumbnail covers its box.
    property bool fitted: false
    property string source: String(root.tile.imageSource || "")

    readonly property real shownWidth: image.status === Image.Ready ? Math.min(200, image.implicitWidth * root.fitScale) : 80
    readonly property real shownHeight: image.status === Image.Ready ? Math.min(200, image.implicitHeight * root.fitScale) : 80
    readonly property real fitScale: image.implicitWidth > 0 && image.implicitHeight > 0
                                     ? Math.min(1, 200 / Math.max(image.implicitWidth, image.implicitHeight)) : 1

    Image {
        id: image
        objectName: "attachmentPictureImage"
        anchors.fill: parent
        source: root.source
        asynchronous: true
        fillMode: root.fitted ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        onStatusChanged: {
            // A local file that does not decode falls back to the uploaded copy.
            if (status === Image.Error && root.source !== String(root.tile.fallbackSource || "") && String(root.tile.fallbackSource || "") !== "")
                root.source = String(root.tile.fallbackSource)
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        running: image.status === Image.Loading
        visible: running
    }
    Text {
        objectName: "attachmentPictureFallback"
        anchors.centerIn: parent
        visible: image.status === Image.Error || root.source === ""
        text: String(root.tile.icon || "")
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 28
        color: root.tile.color && root.tile.color.valid ? root.tile.color : AppTheme.warmTextMutedClr
    }
}
