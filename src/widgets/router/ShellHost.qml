import QtQuick
import Morvane

// The container of the pages shown inside the desktop shell. The shell's chrome (sidebar,
// middle column, artifact panel, composer) is laid around this navigator.
Item {
    id: root

    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition

    RouterView {
        anchors.fill: parent
        shell: true
    }
    UpdateToastObserver {}
    UpdateProgressCard {}
}
