import QtQuick
import Morvane

// The window's menu bar: "File" and "View", each opening its menu under its label.
Item {
    id: root
    width: 120
    implicitHeight: labels.implicitHeight

    Row {
        id: labels
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        MenuBarLabel {
            id: fileLabel
            objectName: "fileMenuLabel"
            text: "File"
            onTapped: fileMenu.show()
        }
        MenuBarLabel {
            id: viewLabel
            objectName: "viewMenuLabel"
            text: "View"
            onTapped: viewMenu.show()
        }
    }
    ElegantPopup {
        id: fileMenu
        objectName: "fileMenu"
        anchorItem: fileLabel
        menuWidth: WindowMenus.fileMenuWidth
        items: WindowMenus.fileMenu()
        onSelected: value => WindowMenus.trigger(value, root.Window.window)
    }
    ElegantPopup {
        id: viewMenu
        objectName: "viewMenu"
        anchorItem: viewLabel
        menuWidth: WindowMenus.viewMenuWidth
        items: WindowMenus.viewMenu()
        onSelected: value => WindowMenus.trigger(value, root.Window.window)
    }
}
