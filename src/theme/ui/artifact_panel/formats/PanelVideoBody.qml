import QtQuick
import Morvane

// A video with its player.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    VideoArtifactView {
        anchors.fill: parent
        artifact: root.artifact as VideoArtifact
    }
}
