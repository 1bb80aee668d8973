pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The message composer: the bound-document chips of the conversation, then the wide or the
// narrow input bar (or the assistant's status row in its place), the mode toggle when the page
// has a literal-send binding, and the disclaimer. It keeps no state: the host owns the bars'
// controllers and the presentation, and decides what a send and a mode choice mean.
Column {
    id: root
    objectName: "composer"
    property ComposerPresentation presentation: ComposerPresentation {}
    property DesktopInputBarController desktopController: DesktopInputBarController {}
    property HomeStyleInputBarController homeController: HomeStyleInputBarController {}
    property string conversationId
    property ArtifactPanelController panel: null
    property real horizontalMargin: 0
    property bool showAttachButton: true
    property bool autofocus: false
    property bool hasLibraryPicker: false
    // Where picked files come from; the system's file dialog unless a host or test gives another.
    property FilePickerBase filePicker: ComposerFilePicker {}
    signal modeChosen(int mode)
    signal pickFromLibraryRequested()

    readonly property bool attachShown: root.showAttachButton && !root.presentation.literalYou
    readonly property bool desktopShown: !root.presentation.statusRow && !root.presentation.homeBar
    readonly property bool homeShown: root.presentation.homeBar

    function requestFocus() {
        if (root.desktopShown) desktopBar.focusField()
        else if (root.homeShown) homeBar.focusField()
    }
    function releaseFocus() {
        desktopBar.releaseField()
        homeBar.releaseField()
    }
    function pickFiles(source) {
        if (root.filePicker) root.filePicker.open(source)
    }

    Connections {
        target: root.filePicker
        function onPicked(files) {
            (root.homeShown ? root.homeController : root.desktopController).addFiles(files)
        }
    }

    BoundArtifactChipStrip {
        objectName: "boundArtifactChipStrip"
        width: root.width
        height: implicitHeight
        conversationId: root.conversationId
        panel: root.panel
    }

    AiStatusRow {
        objectName: "aiStatusRow"
        visible: root.presentation.statusRow
        width: root.width
        height: visible ? implicitHeight : 0
        drafting: root.presentation.drafting
        statusText: root.presentation.statusText
        detail: root.presentation.statusDetail
    }

    DesktopInputBar {
        id: desktopBar
        objectName: "desktopInputBar"
        visible: root.desktopShown
        width: root.width
        height: visible ? implicitHeight : 0
        controller: root.desktopController
        hintText: root.presentation.hint
        horizontalMargin: root.horizontalMargin
        showAttachButton: root.attachShown
        youMode: root.presentation.mode === 0
        autofocus: root.autofocus && root.desktopShown
        hasLibraryPicker: root.hasLibraryPicker
        onAttachRequested: root.pickFiles("file")
        onPickFromLibraryRequested: root.pickFromLibraryRequested()
    }

    HomeStyleInputBar {
        id: homeBar
        objectName: "homeStyleInputBar"
        visible: root.homeShown
        width: root.width
        height: visible ? implicitHeight : 0
        controller: root.homeController
        hintText: root.presentation.hint
        showAttachButton: root.attachShown
        showDisclaimer: root.presentation.barDisclaimer
        disclaimerText: root.presentation.disclaimer
        showModeToggle: root.presentation.toggleInside
        mode: root.presentation.mode
        autofocus: root.autofocus && root.homeShown
        onModeChosen: mode => root.modeChosen(mode)
        onGalleryRequested: root.pickFiles("gallery")
        onCameraRequested: root.pickFiles("camera")
        onDocumentRequested: root.pickFiles("document")
    }

    Item {
        visible: root.presentation.toggleBelow
        width: root.width
        height: visible ? belowToggle.implicitHeight + 8 : 0
        ComposerModeToggle {
            id: belowToggle
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            mode: root.presentation.mode
            onModeChosen: mode => root.modeChosen(mode)
        }
    }

    Item {
        visible: root.presentation.composerDisclaimer
        width: root.width
        height: visible ? disclaimerLine.implicitHeight + 6 : 0
        Text {
            id: disclaimerLine
            objectName: "composerDisclaimer"
            y: 6
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.presentation.disclaimer
            textFormat: Text.PlainText
            font: AppTheme.font(11)
            color: AppTheme.txtTertiary
        }
    }
}
