import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// Shows a loading state while the onboarding entry decides where the user goes on.
RoutedPage {
    id: root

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
