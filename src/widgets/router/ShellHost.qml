import QtQuick
import Morvane

// The container of the pages shown inside the desktop shell. The shell's chrome (sidebar,
// middle column, artifact panel, composer) is laid around this navigator.
RoutedPage {
    id: root
    background: null

    RouterView {
        anchors.fill: parent
        shell: true
    }
    UpdateToastObserver {}
    UpdateProgressCard {}
}
