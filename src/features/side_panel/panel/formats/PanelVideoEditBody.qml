import QtQuick
import Morvane
import Morvane.SidePanel

// A video under edit: the editor over the editable video.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    VideoEditorView {
        anchors.fill: parent
        panel: root.panel
        artifact: root.artifact as EditableVideoArtifact
    }
}
