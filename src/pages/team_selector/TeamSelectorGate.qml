import QtQuick
import QtQuick.Controls
import Morvane

// The team selector route: a progress indicator over the whole window while the session
// context is fetched, then the team selector for a user who works only in others' teams.
RoutedPage {
    id: root
    // The selector's controller, when a feature registered one for this route.
    property QtObject controller: null

    TeamSelectorGateController {
        id: gate
    }

    BusyIndicator {
        objectName: "teamSelectorGateLoading"
        anchors.centerIn: parent
        running: gate.waiting
        visible: gate.waiting
    }

    Loader {
        id: selector
        objectName: "teamSelectorGateSelector"
        anchors.fill: parent
        active: gate.showSelector
        onActiveChanged: {
            if (!active)
                return
            const properties = {
                routeName: "TeamSelectorPage",
                routeArguments: { sessionContext: gate.sessionContext },
                routeLocation: root.routeLocation,
                routeTransition: "none"
            }
            if (root.controller)
                properties.controller = root.controller
            selector.setSource(RouterBridge.pageUrl("TeamSelectorPage"), properties)
        }
    }

    Component.onCompleted: gate.start()
}
