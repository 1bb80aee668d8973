import QtQuick
import Morvane

// A markdown document in the panel: rendered in preview, the plain editor in edit.
Item {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    readonly property bool editing: !!root.frame && root.frame.viewMode === ArtifactViewMode.Edit

    Loader {
        anchors.fill: parent
        sourceComponent: root.editing ? editor : preview
    }
    Component {
        id: preview
        MarkdownView { buffer: root.artifact as MarkdownBuffer }
    }
    Component {
        id: editor
        MarkdownEditorView { buffer: root.artifact as MarkdownBuffer }
    }
}
