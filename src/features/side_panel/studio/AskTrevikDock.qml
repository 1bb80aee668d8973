pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.SidePanel

// The bar across the bottom of the studio: an accent icon and the shared composer, through
// which the user asks the assistant to change the work.
Rectangle {
    id: root
    objectName: "askTrevikDock"
    property AskTrevikDockModel model: null

    implicitHeight: dockComposer.implicitHeight + 20
    color: AppTheme.bgCard

    Binding {
        target: root.model
        property: "windowWidth"
        when: !!root.model
        value: root.Window.window ? root.Window.window.width : root.width
    }
    Rectangle {
        width: parent.width
        height: 0.5
        color: AppTheme.bdrHairline
    }
    Icon {
        id: dockIcon
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        name: "sparkles"
        size: 16
        color: AppTheme.accent
    }
    Composer {
        id: dockComposer
        objectName: "studioDockComposer"
        anchors.left: dockIcon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        presentation: root.model ? root.model.presentation : idlePresentation
        desktopController: root.model ? root.model.desktopBar : idleDesktopBar
        homeController: root.model ? root.model.homeBar : idleHomeBar
        showAttachButton: false
        autofocus: false
        property ComposerPresentation idlePresentation: ComposerPresentation {}
        property DesktopInputBarController idleDesktopBar: DesktopInputBarController {}
        property HomeStyleInputBarController idleHomeBar: HomeStyleInputBarController {}
    }
}
