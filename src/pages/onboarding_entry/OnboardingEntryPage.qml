import QtQuick
import QtQuick.Controls
import Morvane

// Shows a loading state while the onboarding entry decides where the user goes on.
Page {
    id: root

    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition

    OnboardingEntryController {
        id: controller
    }

    BusyIndicator {
        objectName: "onboardingEntryLoading"
        anchors.centerIn: parent
        running: controller.loading
    }

    Component.onCompleted: controller.start()
}
