import QtQuick
import Morvane
import Morvane.SidePanel

// The panel's image: on the document canvas, the picture fitted inside the panel and centred,
// zoomed between half and six times and panned; the skeleton while it loads and the error
// pane when it cannot. Given the panel, it shows the open image and refreshes its signed link
// once when the picture does not load; given a source only, it shows that.
Rectangle {
    id: root
    property string source
    property ArtifactPanelController panel: null
    readonly property string shownSource: root.panel ? vm.currentUrl : root.source
    readonly property alias zoomArea: picture

    objectName: "imageArtifactView"
    color: AppTheme.documentCanvas

    ImageViewModel {
        id: vm
        panel: root.panel
    }
    // A refresh that gave back the same link loads it again: the image would not reload a
    // source that did not change.
    Connections {
        target: vm
        function onStateChanged() {
            if (vm.viewState !== ExpiringPageViewModel.Loading || picture.status !== Image.Error) return
            picture.source = ""
            picture.source = Qt.binding(function() { return root.shownSource })
        }
    }

    ZoomPanImage {
        id: picture
        objectName: "panelImage"
        anchors.fill: parent
        anchors.margins: 24
        minZoom: 0.5
        maxZoom: 6
        source: root.shownSource
        visible: status === Image.Ready
        onStatusChanged: {
            if (!root.panel) return
            if (status === Image.Ready) vm.onImageReady()
            else if (status === Image.Error) vm.onImageFailed()
        }
    }
    // An image's progress stays 0 while its server names no length: then the ring turns.
    ImageSkeleton {
        anchors.fill: parent
        visible: picture.status === Image.Loading || (picture.status === Image.Null && root.shownSource.length > 0)
            || (root.panel !== null && vm.viewState === ExpiringPageViewModel.Loading && picture.status === Image.Error)
        progress: picture.progress > 0 ? picture.progress : -1
    }
    ImageError {
        anchors.fill: parent
        visible: picture.status === Image.Error && (!root.panel || vm.viewState === ExpiringPageViewModel.Failed
                                                    || vm.viewState === ExpiringPageViewModel.TimedOut)
    }
}
