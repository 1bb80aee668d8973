// qmllint disable unqualified
// The page's ids are read from components that AuthLayout (or a Loader) instantiates; Qt 6.4
// cannot instantiate bound components outside their creation context, so this file is unbound
// and the linter cannot follow those ids.
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// The page of "/contact": anyone, signed in or not, leaves an e-mail address (and optionally a
// name, phone and message) for the staff, or hands the same note to the support line's chat.
// The page is never simply popped: back, Escape and the close after a successful submission
// all go through the controller, which goes back, home or to "/login".
RoutedPage {
    id: root
    required property ContactFormController controller
    background: null

    Connections {
        target: root.controller
        function onSubmitted() { root.controller.leave() }
    }
    Component.onCompleted: root.controller.start()

    Shortcut {
        sequences: [StandardKey.Back, "Escape"]
        onActivated: root.controller.leave()
    }

    AuthLayout {
        objectName: "contactLayout"
        anchors.fill: parent
        title: qsTr("Get in touch")
        subtitle: qsTr("Drop your email and we'll reach out shortly. Add a line about what's on your mind if you'd like the first reply to actually be useful.")
        showBackButton: true
        onBackRequested: root.controller.leave()

        ContactFormContent {
            Layout.fillWidth: true
            controller: root.controller
        }
    }
}
