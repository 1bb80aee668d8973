import QtQuick
import Morvane

// A menu of the window's menu bar (WindowsMenuButtons): its rows and width come from the bar,
// and a chosen row is the window's menu command. A file of its own, made by file at the menu's
// first opening, so that a bar whose menus are never opened compiles no popup.
ElegantPopup {
    onSelected: value => WindowMenus.trigger(value, anchorItem ? anchorItem.Window.window : null)
}
