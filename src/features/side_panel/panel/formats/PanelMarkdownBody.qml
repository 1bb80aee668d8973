import QtQuick
import Morvane
import Morvane.SidePanel

// A markdown document in the panel: its chapter rail around the rendered text in preview and
// the plain editor in edit. The panel makes a new body for each artifact object, so another
// document gets a new rail; a change of mode keeps the rail and swaps the view inside it.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    // The rail the frame made for this document.
    required property ChapterRailModel viewModel

    ManuscriptChapterRail {
        objectName: "panelChapterRail"
        rail: root.viewModel
        anchors.fill: parent
        artifact: root.artifact
        editable: !!root.frame && root.frame.viewMode === ArtifactViewMode.Edit
    }
}
