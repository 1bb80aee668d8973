import QtQuick
import Morvane

// A markdown document in the panel: rendered in preview, the plain editor in edit.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    readonly property bool editing: !!root.frame && root.frame.viewMode === ArtifactViewMode.Edit

    function showView() {
        view.setSource(Qt.resolvedUrl(root.editing ? "MarkdownEditorView.qml" : "MarkdownView.qml"), { buffer: root.artifact })
    }
    onEditingChanged: root.showView()
    Component.onCompleted: root.showView()

    Loader {
        id: view
        anchors.fill: parent
    }
}
