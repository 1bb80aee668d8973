import QtQuick
import Morvane

// A picture from an outside host: loaded as a QML image (asynchronously, bounded to its shown
// size, never through the shared client), cropped to fill; one that fails is replaced in place
// by a dark box with a broken-picture icon.
Item {
    id: root
    property alias source: picture.source
    property real radius: 0
    readonly property bool failed: picture.status === Image.Error
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.max(1, Math.ceil(root.width))
        sourceSize.height: Math.max(1, Math.ceil(root.height))
        visible: !root.failed
    }
    Rectangle {
        objectName: "brokenPicture"
        anchors.fill: parent
        visible: root.failed
        radius: root.radius
        color: "#212121"
        Icon { anchors.centerIn: parent; name: "imageOff"; size: 32; color: Qt.rgba(1, 1, 1, 0.38) }
    }
}
