import QtQuick
import Morvane
import Morvane.SidePanel

// The deck's own header actions: open in the editor, export, download.
DeckHeaderActions {
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    required property DeckHeaderActionsModel viewModel
    model: viewModel
}
