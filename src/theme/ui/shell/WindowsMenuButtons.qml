pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The window's menu bar: "File" and "View", each opening its menu under its label. Each menu
// is made at its first opening and kept: a window whose menus are never opened makes none.
Item {
    id: root
    width: 120
    implicitHeight: labels.implicitHeight
    property ElegantPopup fileMenu: null
    property ElegantPopup viewMenu: null

    Row {
        id: labels
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MenuBarLabel {
            id: fileLabel
            objectName: "fileMenuLabel"
            text: "File"
            onTapped: {
                if (!root.fileMenu) root.fileMenu = fileMenuComponent.createObject(root) as ElegantPopup
                root.fileMenu.show()
            }
        }
        MenuBarLabel {
            id: viewLabel
            objectName: "viewMenuLabel"
            text: "View"
            onTapped: {
                if (!root.viewMenu) root.viewMenu = viewMenuComponent.createObject(root) as ElegantPopup
                root.viewMenu.show()
            }
        }
    }
    Component {
        id: fileMenuComponent
        ElegantPopup {
            objectName: "fileMenu"
            anchorItem: fileLabel
            menuWidth: WindowMenus.fileMenuWidth
            items: WindowMenus.fileMenu()
            onSelected: value => WindowMenus.trigger(value, root.Window.window)
        }
    }
    Component {
        id: viewMenuComponent
        ElegantPopup {
            objectName: "viewMenu"
            anchorItem: viewLabel
            menuWidth: WindowMenus.viewMenuWidth
            items: WindowMenus.viewMenu()
            onSelected: value => WindowMenus.trigger(value, root.Window.window)
        }
    }
}
