import QtQuick
import Morvane

// The container of the pages shown inside the desktop shell: the shell's frame around the
// shell's navigator.
RoutedPage {
    id: root
    background: null

    DesktopShell {
        anchors.fill: parent
        RouterView {
            anchors.fill: parent
            shell: true
        }
    }
    UpdateToastObserver {}
    UpdateProgressCardSlot {}
}
