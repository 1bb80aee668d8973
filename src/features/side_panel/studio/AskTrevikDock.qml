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
    // The studio's dock model, made by the studio's controller.
    required property AskTrevikDockModel model

    implicitHeight: dockComposer.implicitHeight + 20
    color: AppTheme.bgCard

    Binding {
        target: root.model
        property: "windowWidth"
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
        presentation: root.model.presentation
        desktopController: root.model.desktopBar
        homeController: root.model.homeBar
        showAttachButton: false
        autofocus: false
    }
}
