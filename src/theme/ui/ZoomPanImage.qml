import QtQuick

// A picture fitted inside the area without cropping and centred, zoomed with the wheel between
// `minZoom` and `maxZoom`, and panned by dragging once it is larger than the area.
Flickable {
    id: root
    property alias source: picture.source
    property real minZoom: 1
    property real maxZoom: 4
    property real zoom: 1
    property string accessibleName
    readonly property int status: picture.status
    readonly property real progress: picture.progress

    function zoomBy(factor) {
        root.zoom = Math.min(root.maxZoom, Math.max(root.minZoom, root.zoom * factor))
    }

    clip: true
    contentWidth: Math.max(root.width, root.width * root.zoom)
    contentHeight: Math.max(root.height, root.height * root.zoom)
    boundsBehavior: Flickable.StopAtBounds
    interactive: root.zoom > 1

    Image {
        id: picture
        objectName: "zoomPanPicture"
        width: root.width * root.zoom
        height: root.height * root.zoom
        x: (root.contentWidth - width) / 2
        y: (root.contentHeight - height) / 2
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        Accessible.role: Accessible.Graphic
        Accessible.name: root.accessibleName
    }
    WheelHandler {
        onWheel: (event) => root.zoomBy(event.angleDelta.y > 0 ? 1.25 : 0.8)
    }
}
