import QtQuick
import Morvane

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
