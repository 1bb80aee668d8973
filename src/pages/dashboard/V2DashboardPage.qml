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
    DashboardCompiling {
        anchors.fill: parent
        visible: pageController.state === DashboardPageController.Loading
    }
    DashboardError {
        anchors.fill: parent
        visible: pageController.state === DashboardPageController.Error
        text: pageController.errorText
    }
    Loader {
        objectName: "dashboardBodyLoader"
        anchors.fill: parent
        active: pageController.state === DashboardPageController.Ready
        sourceComponent: DashboardBody {}
        onLoaded: (item as DashboardBody).page = pageController
    }
}
