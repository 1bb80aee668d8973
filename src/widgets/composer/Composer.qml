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
    // Whether the presentation knows the window's width yet; until it does no bar is built, since
    // either might be the wrong one (the floating host learns the width once it is complete).
    property bool layoutKnown: true
    // Where picked files come from; the system's file dialog unless a host or test gives another.
    property FilePickerBase filePicker: ComposerFilePicker {}
    signal modeChosen(int mode)
    signal pickFromLibraryRequested()

    readonly property bool attachShown: root.showAttachButton && !root.presentation.literalYou
    readonly property bool desktopShown: !root.presentation.statusRow && !root.presentation.homeBar
    readonly property bool homeShown: root.presentation.homeBar

    function requestFocus() {
        const desktop = desktopBar.made as DesktopInputBar
        const home = homeBar.made as HomeStyleInputBar
        if (root.desktopShown && desktop) desktop.focusField()
        else if (root.homeShown && home) home.focusField()
    }
    function releaseFocus() {
        const desktop = desktopBar.made as DesktopInputBar
        const home = homeBar.made as HomeStyleInputBar
        if (desktop) desktop.releaseField()
        if (home) home.releaseField()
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

    // Each part below is built the first time it is shown and kept from then on, so that a
    // window that never shows the narrow bar (or the status row, or the toggle below it) never
    // builds it. The bars keep no state of their own: their text and files live in the
    // controllers. The slot makes its part with createObject: this Qt's Loader refuses the
    // components of a file whose components are bound.
    component PartSlot: Item {
        id: slot
        required property Component part
        property bool wanted: false
        property Item made: null
        height: slot.made ? slot.made.height : 0
        function make() {
            if (slot.wanted && !slot.made) slot.made = slot.part.createObject(slot) as Item
        }
        onWantedChanged: slot.make()
        Component.onCompleted: slot.make()
    }

    PartSlot {
        id: statusRowSlot
        width: root.width
        wanted: root.presentation.statusRow
        part: Component {
            AiStatusRow {
                objectName: "aiStatusRow"
                visible: root.presentation.statusRow
                width: root.width
                height: visible ? implicitHeight : 0
                drafting: root.presentation.drafting
                statusText: root.presentation.statusText
                detail: root.presentation.statusDetail
            }
        }
    }

    PartSlot {
        id: desktopBar
        width: root.width
        wanted: root.layoutKnown && root.desktopShown
        part: Component {
            DesktopInputBar {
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
        }
    }

    PartSlot {
        id: homeBar
        width: root.width
        wanted: root.layoutKnown && root.homeShown
        part: Component {
            HomeStyleInputBar {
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
        }
    }

    PartSlot {
        id: belowToggleSlot
        width: root.width
        wanted: root.presentation.toggleBelow
        part: Component {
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
