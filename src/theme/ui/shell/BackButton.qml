import QtQuick
import Morvane

// The top bar's back arrow: a given back action, else back through the overlay, the
// navigation history, the router or the fallback route (TopBarNavigation.back).
ShellIconButton {
    id: root
    objectName: "topBarBack"
    property var backAction
    property string fallbackRoute: "/dashboard"
    iconName: "arrowLeft"
    onTapped: TopBarNavigation.back(root.backAction, root.fallbackRoute)
}
