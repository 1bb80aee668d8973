import QtQuick
import Morvane
import Morvane.SidePanel

// A PDF in the panel, through its web view.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    PdfArtifactView {
        anchors.fill: parent
        panel: root.panel
    }
}
