import QtQuick
import Morvane
import Morvane.SidePanel

// A narration with its player.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    AudioArtifactView {
        anchors.fill: parent
        artifact: root.artifact as AudioArtifact
    }
}
