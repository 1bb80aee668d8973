import QtQuick
import QtQuick.Controls
import Morvane

// The full-window media viewer as its callers open it: show(assets, index) covers the window
// with the pager over the assets; its close button (or Escape) ends it, and its controller
// with it, so that an action still running when it closes shows nothing.
Popup {
    id: root
    objectName: "mediaViewer"
    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: AppTheme.black }

    property var assets: []
    property int initialIndex: 0

    function show(assets, index) {
        root.assets = assets
        root.initialIndex = index
        root.open()
    }

    Loader {
        id: body
        anchors.fill: parent
    }
    onAboutToShow: body.setSource("MediaViewerBody.qml", { controller: MediaViewers.open(root.assets, root.initialIndex), popup: root })
    onClosed: body.setSource("")
}
