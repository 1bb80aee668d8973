import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// Shows a loading state while the onboarding entry decides where the user goes on.
RoutedPage {
    id: root

    required property OnboardingEntryController controller

    BusyIndicator {
        objectName: "onboardingEntryLoading"
        anchors.centerIn: parent
        running: root.controller.loading
    }

    Component.onCompleted: root.controller.start()
}
