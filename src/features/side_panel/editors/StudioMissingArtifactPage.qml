import QtQuick
import Morvane
import Morvane.SidePanel

// An editor route reached without its document: the route's title, icon and message.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    StudioMissingArtifactView {
        anchors.fill: parent
        pageTitle: root.routeArguments.title !== undefined ? String(root.routeArguments.title) : "Document"
        iconName: root.routeArguments.icon !== undefined ? String(root.routeArguments.icon) : "fileText"
        message: root.routeArguments.message !== undefined ? String(root.routeArguments.message) : ""
    }
}
