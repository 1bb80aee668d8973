import QtQuick
import Morvane
import Morvane.SidePanel

// A workbook, one read-only grid per sheet.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    XlsxViewer {
        anchors.fill: parent
        artifact: root.artifact
    }
}
