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
    property PendingDraftComposer composer: null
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

    property ComposerPresentation idlePresentation: ComposerPresentation {}
    property DesktopInputBarController idleDesktopBar: DesktopInputBarController {}
    property HomeStyleInputBarController idleHomeBar: HomeStyleInputBarController {}

    function releaseFocus() { dockedComposer.releaseFocus() }

    onHasFocusChanged: if (root.composer) root.composer.focused = root.hasFocus
    Binding {
        target: root.composer
        property: "windowWidth"
        when: !!root.composer
        value: root.Window.window ? root.Window.window.width : root.width
    }

    Column {
        id: surface
        width: root.width
        onImplicitHeightChanged: if (root.composer) root.composer.reportHeight(implicitHeight)
        Component.onCompleted: if (root.composer) root.composer.reportHeight(implicitHeight)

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
                    // The stand-ins only while the page's composer is not bound yet.
                    presentation: root.composer ? root.composer.presentation : root.idlePresentation
                    desktopController: root.composer ? root.composer.desktopBar : root.idleDesktopBar
                    homeController: root.composer ? root.composer.homeBar : root.idleHomeBar
                    showAttachButton: false
                    autofocus: false
                    onModeChosen: mode => { if (root.composer) root.composer.changeMode(mode) }
                }
            }
        }
    }
}
