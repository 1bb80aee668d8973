pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Auth
import Morvane.Settings

// The contact form in the signed-in frame, at most 600 wide.
RoutedPage {
    id: root
    objectName: "settingsContactPage"
    required property ContactFormController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onSubmitted() { root.controller.leave() }
    }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: "Contact us"
        showBackButton: true
        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: content.implicitHeight + 48
            clip: true
            ContactFormContent {
                id: content
                x: (flick.width - width) / 2
                y: 24
                width: Math.min(flick.width - 32, 600)
                controller: root.controller
            }
        }
    }
}
