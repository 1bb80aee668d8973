import QtQuick
import Morvane
import Morvane.SidePanel

// A video with its player.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    VideoArtifactView {
        id: view
        anchors.fill: parent
        artifact: root.artifact as VideoArtifact
    }
    // Video editing's "Edit" pill in the playing video's top right corner.
    EditVideoButton {
        visible: view.ready
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        panel: root.panel
    }
}
