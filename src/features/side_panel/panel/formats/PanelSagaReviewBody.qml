import QtQuick
import Morvane
import Morvane.SidePanel

// A broadcast saga's review grid.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    // The review's controller the frame made for this view.
    required property SagaReviewViewController viewModel

    SagaReviewGridView {
        anchors.fill: parent
        controller: root.viewModel
    }
}
