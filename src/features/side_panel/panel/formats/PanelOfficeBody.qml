import QtQuick
import Morvane
import Morvane.SidePanel

// A Word or PowerPoint file, offered for download.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    DownloadOnlyArtifactView {
        anchors.fill: parent
        panel: root.panel
    }
}
