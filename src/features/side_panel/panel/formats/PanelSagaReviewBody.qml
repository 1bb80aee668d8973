import QtQuick
import Morvane
import Morvane.SidePanel

// A broadcast saga's review grid.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    SagaReviewGridView {
        anchors.fill: parent
        artifact: root.artifact as SagaReviewGridArtifact
        panel: root.panel
    }
}
