import QtQuick
import Morvane
import Morvane.SidePanel

// The image's header buttons: "Edit" (only for an image the server knows) and "Download".
Row {
    id: root
    objectName: "imageHeaderActions"
    property ArtifactPanelController panel: null
    // Icons alone, when the header is too narrow for the labels.
    property bool compact: false
    readonly property real fullWidth: {
        let sum = 0
        let shown = 0
        for (let i = 0; i < root.children.length; ++i) {
            const child = root.children[i]
            if (child.fullWidth === undefined || !child.visible) continue
            sum += child.fullWidth
            ++shown
        }
        return sum + Math.max(0, shown - 1) * root.spacing
    }
    // Made by the panel's frame (or a test) for this view.
    required property ImageHeaderActionsModel model
    spacing: 4

    MediaTextButton {
        compact: root.compact
        objectName: "imageEdit"
        iconName: "pencil"
        label: "Edit"
        enabled: root.model.editEnabled
        onTapped: root.model.openEditor()
    }
    MediaTextButton {
        compact: root.compact
        objectName: "imageDownload"
        iconName: "download"
        label: root.model.downloadLabel
        enabled: !root.model.saving
        onTapped: root.model.download()
    }
}
