import QtQuick
import Morvane
import Morvane.SidePanel

// An image artifact in the panel.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    ImageArtifactView {
        anchors.fill: parent
        panel: root.panel
        source: root.frame ? root.frame.sourceUrl : ""
    }
}
