import QtQuick
import Morvane
import Morvane.SidePanel

// A video under edit: the editor over the editable video.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    // The editor's model the frame made for this view.
    required property VideoEditorModel viewModel

    VideoEditorView {
        anchors.fill: parent
        model: root.viewModel
    }
}
