import QtQuick
import Morvane

// Wraps a page shown in the desktop shell and publishes its chrome (title, actions, back
// behaviour) to the shell's top bar; the page itself shows unchanged.
Item {
    id: root
    default property alias content: body.data
    property var title
    // The page's own controls for the top bar, as components.
    property var actions: []
    property var showBack
    property var backAction
    property bool hidePanelToggles: false

    PageChromePublisher {
        title: root.title
        actions: root.actions
        showBack: root.showBack
        backAction: root.backAction
        hidePanelToggles: root.hidePanelToggles
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
