pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.PendingActions

// The composer docked under a reply draft: a fade, then the composer at most 720 wide. It
// reports its height (the content leaves that much room) and whether its field has the focus.
Item {
    id: root
    // The page's composer, made by its controller.
    required property PendingDraftComposer composer
    readonly property bool hasFocus: {
        let item = root.Window.activeFocusItem
        while (item) {
            if (item === band) return true
            item = item.parent
        }
        return false
    }

    implicitHeight: surface.implicitHeight
    height: implicitHeight

    function releaseFocus() { dockedComposer.releaseFocus() }

    onHasFocusChanged: root.composer.focused = root.hasFocus
    Binding {
        target: root.composer
        property: "windowWidth"
        value: root.Window.window ? root.Window.window.width : root.width
    }

    Column {
        id: surface
        width: root.width
        onImplicitHeightChanged: root.composer.reportHeight(implicitHeight)
        Component.onCompleted: root.composer.reportHeight(implicitHeight)

        Rectangle {
            width: parent.width
            height: 32
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.bg, 0) }
                GradientStop { position: 1; color: AppTheme.bg }
            }
        }
        Rectangle {
            width: parent.width
            implicitHeight: band.implicitHeight + 12
            color: AppTheme.bg
            Item {
                id: band
                width: Math.min(720, parent.width - 32)
                implicitHeight: dockedComposer.implicitHeight
                anchors.horizontalCenter: parent.horizontalCenter
                Composer {
                    id: dockedComposer
                    objectName: "dockedComposer"
                    width: band.width
                    presentation: root.composer.presentation
                    desktopController: root.composer.desktopBar
                    homeController: root.composer.homeBar
                    showAttachButton: false
                    autofocus: false
                    onModeChosen: mode => root.composer.changeMode(mode)
                }
            }
        }
    }
}
