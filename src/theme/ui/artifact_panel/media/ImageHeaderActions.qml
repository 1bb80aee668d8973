import QtQuick
import Morvane

// The image's header buttons: "Edit" (only for an image the server knows) and "Download".
Row {
    id: root
    objectName: "imageHeaderActions"
    property ArtifactPanelController panel: null
    readonly property ImageHeaderActionsModel model: actions
    spacing: 4

    ImageHeaderActionsModel {
        id: actions
        panel: root.panel
    }
    MediaTextButton {
        objectName: "imageEdit"
        iconName: "pencil"
        label: "Edit"
        enabled: actions.editEnabled
        onTapped: actions.openEditor()
    }
    MediaTextButton {
        objectName: "imageDownload"
        iconName: "download"
        label: actions.downloadLabel
        enabled: !actions.saving
        onTapped: actions.download()
    }
}
