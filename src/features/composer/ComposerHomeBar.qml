import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The composer's narrow input bar, over the composer's home controller and presentation; its
// picks and mode choices go to the composer. Loaded by its file the first time the composer
// shows it.
HomeStyleInputBar {
    id: root
    // The composer that shows the bar, given as the bar is made; the bar works on its controller.
    required property Composer composer
    readonly property ComposerPresentation presentation: root.composer ? root.composer.presentation : null
    objectName: "homeStyleInputBar"
    visible: root.composer !== null && root.composer.homeShown
    width: root.composer ? root.composer.width : 0
    height: root.visible ? root.implicitHeight : 0
    hintText: root.presentation ? root.presentation.hint : ""
    showAttachButton: root.composer !== null && root.composer.attachShown
    showDisclaimer: root.presentation !== null && root.presentation.barDisclaimer
    disclaimerText: root.presentation ? root.presentation.disclaimer : ""
    showModeToggle: root.presentation !== null && root.presentation.toggleInside
    mode: root.presentation ? root.presentation.mode : 1
    autofocus: root.composer !== null && root.composer.autofocus && root.composer.homeShown
    onModeChosen: mode => {
        if (root.composer) root.composer.modeChosen(mode)
    }
    onGalleryRequested: if (root.composer) root.composer.pickFiles("gallery")
    onCameraRequested: if (root.composer) root.composer.pickFiles("camera")
    onDocumentRequested: if (root.composer) root.composer.pickFiles("document")
    Connections {
        target: root.composer
        function onHomeFieldFocusRequested() { root.focusField() }
        function onHomeFieldReleaseRequested() { root.releaseField() }
    }
    controller: root.composer.homeController
}
