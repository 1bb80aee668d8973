import QtQuick
import Morvane

// The panel's image: on the document canvas, the picture fitted inside the panel and centred,
// zoomed between half and six times and panned; the skeleton while it loads and the error
// pane when it cannot.
Rectangle {
    id: root
    property string source
    readonly property alias zoomArea: picture

    objectName: "imageArtifactView"
    color: AppTheme.documentCanvas

    ZoomPanImage {
        id: picture
        objectName: "panelImage"
        anchors.fill: parent
        anchors.margins: 24
        minZoom: 0.5
        maxZoom: 6
        source: root.source
        visible: status === Image.Ready
    }
    // An image's progress stays 0 while its server names no length: then the ring turns.
    ImageSkeleton {
        anchors.fill: parent
        visible: picture.status === Image.Loading || (picture.status === Image.Null && root.source.length > 0)
        progress: picture.progress > 0 ? picture.progress : -1
    }
    ImageError {
        anchors.fill: parent
        visible: picture.status === Image.Error
    }
}
