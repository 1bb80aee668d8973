import QtQuick
import Morvane
import Morvane.Shell

// The container of the pages shown inside the desktop shell: the shell's frame around the
// shell's navigator.
RoutedPage {
    id: root
    required property ShellController controller
    background: null

    DesktopShell {
        anchors.fill: parent
        controller: root.controller
        RouterView {
            anchors.fill: parent
            shell: true
        }
    }
    UpdateToastObserver {}
    UpdateProgressCardSlot {}
}
