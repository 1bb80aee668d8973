pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The window's menu bar: "File" and "View", each opening its menu under its label. Each menu
// is made at its first opening and kept: a window whose menus are never opened makes none. The
// menus are made by file (WindowMenuPopup): the bar's first frame compiles no popup either.
Item {
    id: root
    width: 120
    implicitHeight: labels.implicitHeight
    // The menus, untyped: their type is not the bar's.
    property var fileMenu: null
    property var viewMenu: null
    function menuUnder(label: Item, name: string, width: real, items: var): var {
        return Qt.createComponent("WindowMenuPopup.qml").createObject(root, {
            objectName: name, anchorItem: label, menuWidth: width, items: items
        })
    }

    Row {
        id: labels
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MenuBarLabel {
            id: fileLabel
            objectName: "fileMenuLabel"
            text: "File"
            onTapped: {
                if (!root.fileMenu) root.fileMenu = root.menuUnder(fileLabel, "fileMenu", WindowMenus.fileMenuWidth, WindowMenus.fileMenu())
                root.fileMenu.show()
            }
        }
        MenuBarLabel {
            id: viewLabel
            objectName: "viewMenuLabel"
            text: "View"
            onTapped: {
                if (!root.viewMenu) root.viewMenu = root.menuUnder(viewLabel, "viewMenu", WindowMenus.viewMenuWidth, WindowMenus.viewMenu())
                root.viewMenu.show()
            }
        }
    }
}
