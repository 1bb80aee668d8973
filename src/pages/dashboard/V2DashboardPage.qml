import QtQuick
import Morvane

// The desktop home on "/dashboard" and "/scope": the session is resolved first (the compiling
// screen alone meanwhile), then the body with its scaffold, or the error screen.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    DashboardPageController {
        id: pageController
    }
    // Also until the body is made (see bodyDue).
    DashboardCompiling {
        anchors.fill: parent
        visible: pageController.state === DashboardPageController.Loading
                 || (pageController.state === DashboardPageController.Ready && bodyLoader.status !== Loader.Ready)
    }
    DashboardError {
        anchors.fill: parent
        visible: pageController.state === DashboardPageController.Error
        text: pageController.errorText
    }
    Loader {
        id: bodyLoader
        objectName: "dashboardBodyLoader"
        anchors.fill: parent
        active: pageController.bodyDue
        // By its file: the page's own first frame loads none of the body's types.
        source: "DashboardBody.qml"
    }
    Binding {
        target: bodyLoader.item
        property: "page"
        value: pageController
        when: bodyLoader.item !== null
        restoreMode: Binding.RestoreNone
    }
}
