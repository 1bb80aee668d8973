import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Auth

// The team selector route: a progress indicator over the whole window while the session
// context is fetched, then the team selector for a user who works only in others' teams.
RoutedPage {
    id: root
    required property TeamSelectorGateController controller

    BusyIndicator {
        objectName: "teamSelectorGateLoading"
        anchors.centerIn: parent
        running: root.controller.waiting
        visible: root.controller.waiting
    }

    Loader {
        id: selector
        objectName: "teamSelectorGateSelector"
        anchors.fill: parent
        active: root.controller.showSelector
        onActiveChanged: {
            if (!active)
                return
            const properties = {
                routeName: "TeamSelectorPage",
                routeArguments: { sessionContext: root.controller.sessionContext },
                routeLocation: root.routeLocation,
                routeTransition: "none"
            }
            // The selector page's own controller, when a feature brings that page.
            if (root.controller.selector)
                properties.controller = root.controller.selector
            selector.setSource(RouterBridge.pageUrl("TeamSelectorPage"), properties)
        }
    }

    Component.onCompleted: root.controller.start()
}
