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

    // The page's chrome on the root's page chrome, published from its making.
    readonly property PageChromePublisher chrome: KitParts.pageChrome(root)
    Binding { target: root.chrome; property: "title"; value: root.title }
    Binding { target: root.chrome; property: "actions"; value: root.actions }
    Binding { target: root.chrome; property: "showBack"; value: root.showBack }
    // A function is handed over by assignment: QML binds one to no property but a var.
    onBackActionChanged: root.chrome.backAction = root.backAction
    Component.onCompleted: root.chrome.backAction = root.backAction
    Binding { target: root.chrome; property: "hidePanelToggles"; value: root.hidePanelToggles }
    Item {
        id: body
        anchors.fill: parent
    }
}
