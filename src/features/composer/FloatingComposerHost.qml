pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The shell's composer at the bottom of every shell page: a fade, then a band with the live
// suggestions of the attached chat and the composer, at most 720 wide. Hidden on routes that
// have no composer and while a counted overlay is open; its text and attachments stay (they are
// its controller's, which the shell's controller keeps).
Item {
    id: root
    objectName: "floatingComposerHost"
    property string path
    // Kept by the shell's controller, with the shell.
    required property FloatingComposerHostController controller
    property FilePickerBase filePicker: ComposerFilePicker {}

    implicitHeight: root.controller.shown ? surface.implicitHeight : 0
    height: implicitHeight
    visible: root.controller.shown

    Binding {
        root.controller.path: root.path
        root.controller.windowWidth: root.Window.window ? root.Window.window.width : root.width
        root.controller.panel: AppRoot.artifactPanel as AbstractArtifactPanel
    }

    Connections {
        target: root.controller
        function onFocusRequested() { composer.requestFocus() }
        function onFocusReleased() { composer.releaseFocus() }
    }

    Column {
        id: surface
        objectName: "composerSurface"
        width: root.width
        onImplicitHeightChanged: if (root.controller.shown) root.controller.reportHeight(implicitHeight)

        Rectangle {
            width: parent.width
            height: 48
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(AppTheme.bg.r, AppTheme.bg.g, AppTheme.bg.b, 0) }
                GradientStop { position: 1; color: AppTheme.bg }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: band.implicitHeight + 12
            color: AppTheme.bg
            Column {
                id: band
                width: Math.min(720, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                // The attached chat's suggestions, made while a chat is attached.
                ShownPart {
                    width: band.width
                    wanted: root.controller.chat !== null
                    visible: root.controller.chat !== null
                    part: LiveSuggestionStrip {
                        width: band.width
                        chat: root.controller.chat
                        onTapped: prompt => root.controller.tapSuggestion(prompt)
                    }
                }
                Item {
                    visible: root.controller.chat !== null
                    width: 1
                    height: visible ? 6 : 0
                }
                Composer {
                    id: composer
                    width: band.width
                    presentation: root.controller.presentation
                    desktopController: root.controller.desktopBar
                    homeController: root.controller.homeBar
                    conversationId: root.controller.conversationId
                    panel: root.controller.panel
                    horizontalMargin: 0
                    hasLibraryPicker: root.controller.canPickFromLibrary
                    filePicker: root.filePicker
                    layoutKnown: root.controller.windowWidth > 0
                    onModeChosen: mode => root.controller.changeMode(mode)
                    onPickFromLibraryRequested: root.controller.pickFromLibrary()
                }
            }
        }
    }
}
