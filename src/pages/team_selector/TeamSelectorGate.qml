import QtQuick
import QtQuick.Controls
import Morvane

// The team selector route: a progress indicator over the whole window while the session
// context is fetched, then the team selector for a user who works only in others' teams.
RoutedPage {
    id: root

    TeamSelectorGateController {
        id: controller
    }

    BusyIndicator {
        objectName: "teamSelectorGateLoading"
        anchors.centerIn: parent
        running: controller.waiting
        visible: controller.waiting
    }

    Loader {
        id: selector
        objectName: "teamSelectorGateSelector"
        anchors.fill: parent
        active: controller.showSelector
        onActiveChanged: {
            if (active)
                selector.setSource(RouterBridge.pageUrl("TeamSelectorPage"), {
                    routeName: "TeamSelectorPage",
                    routeArguments: { sessionContext: controller.sessionContext },
                    routeLocation: root.routeLocation,
                    routeTransition: "none"
                })
        }
    }

    Component.onCompleted: controller.start()
}
