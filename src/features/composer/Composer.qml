pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The message composer: the bound-document chips of the conversation, then the wide or the
// narrow input bar (or the assistant's status row in its place), the mode toggle when the page
// has a literal-send binding, and the disclaimer. It keeps no state: the host owns the bars'
// controllers and the presentation, and decides what a send and a mode choice mean.
Column {
    id: root
    objectName: "composer"
    // The host's presentation and bar controllers, made by the host in C++.
    required property ComposerPresentation presentation
    required property DesktopInputBarController desktopController
    required property HomeStyleInputBarController homeController
    property string conversationId
    property AbstractArtifactPanel panel: null
    property real horizontalMargin: 0
    property bool showAttachButton: true
    property bool autofocus: false
    property bool hasLibraryPicker: false
    // Whether the presentation knows the window's width yet; until it does no bar is built, since
    // either might be the wrong one (the floating host learns the width once it is complete).
    property bool layoutKnown: true
    // Where picked files come from; the system's file dialog unless a host or test gives another
    // (made, as the parts above, only when none is given).
    property FilePickerBase filePicker: ownFilePicker.createObject(root) as FilePickerBase
    signal modeChosen(int mode)
    signal pickFromLibraryRequested()
    // For the narrow bar, which is made from its own file and listens for them: the composer
    // names no type of that file, so that naming it does not load it.
    signal homeFieldFocusRequested()
    signal homeFieldReleaseRequested()

    readonly property bool attachShown: root.showAttachButton && !root.presentation.literalYou
    readonly property bool desktopShown: !root.presentation.statusRow && !root.presentation.homeBar
    readonly property bool homeShown: root.presentation.homeBar

    function requestFocus() {
        const desktop = desktopBar.made as DesktopInputBar
        if (root.desktopShown && desktop) desktop.focusField()
        else if (root.homeShown) root.homeFieldFocusRequested()
    }
    function releaseFocus() {
        const desktop = desktopBar.made as DesktopInputBar
        if (desktop) desktop.releaseField()
        root.homeFieldReleaseRequested()
    }
    function pickFiles(source) {
        if (root.filePicker) root.filePicker.open(source)
    }

    Component {
        id: ownFilePicker
        ComposerFilePicker {}
    }

    Connections {
        target: root.filePicker
        function onPicked(files) {
            (root.homeShown ? root.homeController : root.desktopController).addFiles(files)
        }
    }

    // The bound documents' chips, made with the first document bound to a conversation shown
    // here (most have none) and kept.
    ShownPart {
        width: root.width
        wanted: root.panel !== null && root.panel.boundRevision >= 0 && root.panel.hasBound(root.conversationId)
        part: Component {
            BoundArtifactChipStrip {
                objectName: "boundArtifactChipStrip"
                width: root.width
                height: implicitHeight
                conversationId: root.conversationId
                panel: root.panel
            }
        }
    }

    // Each part below is built the first time it is shown and kept from then on, so that a
    // window that never shows the narrow bar (or the status row, or the toggle below it) never
    // builds it; those three come from files of their own (made with the composer as their
    // `composer`), so that such a window does not load them either. The bars keep no state of
    // their own: their text and files live in the controllers.
    ShownPart {
        id: statusRowSlot
        width: root.width
        wanted: root.presentation.statusRow
        partFile: Qt.resolvedUrl("ComposerStatusRow.qml")
        partProperties: ({ composer: root })
    }

    ShownPart {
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

    ShownPart {
        id: homeBar
        width: root.width
        wanted: root.layoutKnown && root.homeShown
        partFile: Qt.resolvedUrl("ComposerHomeBar.qml")
        partProperties: ({ composer: root })
    }

    ShownPart {
        id: belowToggleSlot
        width: root.width
        wanted: root.presentation.toggleBelow
        partFile: Qt.resolvedUrl("ComposerBelowToggle.qml")
        partProperties: ({ composer: root })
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
