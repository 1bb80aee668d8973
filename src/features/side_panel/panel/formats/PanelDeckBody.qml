import QtQuick
import Morvane
import Morvane.SidePanel

// A deck in the panel, through its web view.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    DeckArtifactView {
        anchors.fill: parent
        panel: root.panel
    }
}
