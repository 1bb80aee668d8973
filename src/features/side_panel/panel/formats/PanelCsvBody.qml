import QtQuick
import Morvane
import Morvane.SidePanel

// A CSV sheet as an editable grid.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    CsvGrid {
        anchors.fill: parent
        artifact: root.artifact
    }
}
