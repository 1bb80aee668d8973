pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The module-picker step: the onboarding frame (no back control, no ingestion strip) around the
// picker card, which takes no input while its choice is being saved.
RoutedPage {
    id: root

    required property ModulePickerPageController controller
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "modulePickerScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: picker.implicitHeight + 80
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            ModulePickerCard {
                id: picker
                objectName: "modulePickerCard"
                y: 40
                width: Math.min(scroller.width - 64, 720)
                x: (scroller.width - width) / 2
                cardState: root.controller.card
                inputBlocked: root.controller.submitting
            }
        }
    }
}
