import QtQuick
import Morvane
import Morvane.Home

// The desktop home on "/dashboard" and "/scope": the session is resolved first (the compiling
// screen alone meanwhile), then the body with its scaffold, or the error screen.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property DashboardPageController controller
    // The controller begins once the page is whole, so until then its Loading means nothing yet:
    // a page whose session (and body) are at hand at once would make the compiling screen only to
    // drop it in the same turn.
    property bool begun: false
    Component.onCompleted: {
        root.controller.start()
        root.begun = true
        bodyLoader.load()
    }
    // Also until the body is made (see bodyDue). Each screen is made (and its file loaded) while
    // it shows: a page whose session is known at once neither makes nor compiles either, and the
    // loader thread goes on to the body's files meanwhile.
    Loader {
        anchors.fill: parent
        active: root.begun && (root.controller.state === DashboardPageController.Loading
                               || (root.controller.state === DashboardPageController.Ready && bodyLoader.status !== Loader.Ready))
        source: "DashboardCompiling.qml"
    }
    Loader {
        id: errorLoader
        anchors.fill: parent
        active: root.controller.state === DashboardPageController.Error
        source: "DashboardError.qml"
        Binding {
            target: errorLoader.item
            property: "text"
            value: root.controller.errorText
            when: errorLoader.item !== null
            restoreMode: Binding.RestoreNone
        }
    }
    Loader {
        id: bodyLoader
        objectName: "dashboardBodyLoader"
        anchors.fill: parent
        // By its file, once the controller has made the body: the page's own first frame loads
        // none of the body's types.
        function load() {
            if (bodyLoader.status === Loader.Null && root.controller.body !== null)
                bodyLoader.setSource("DashboardBody.qml", { body: root.controller.body })
        }
    }
    Connections {
        target: root.controller
        function onBodyDueChanged() { bodyLoader.load() }
    }
}
