import QtQuick
import Morvane
import Morvane.SidePanel

// "Open studio" for a markdown document the library marks as a manuscript.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    visible: stamp.isManuscript
    implicitWidth: stamp.isManuscript ? 32 : 0
    implicitHeight: 32

    function openStudio() { stamp.openStudio() }

    OpenStudioStamp {
        id: stamp
        objectName: "openStudioStamp"
        panel: root.panel
        openId: root.frame ? root.frame.openId : ""
        buffer: root.artifact
        documentId: root.frame ? root.frame.backendArtifactId : ""
    }
    PanelIconButton {
        objectName: "openStudioButton"
        iconName: "bookOpen"
        tooltip: qsTr("Open studio")
        onPressed: stamp.openStudio()
    }
}
