import QtQuick
import Morvane
import Morvane.SidePanel

// The image's own header actions: edit and download.
ImageHeaderActions {
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    required property ImageHeaderActionsModel viewModel
    model: viewModel
}
