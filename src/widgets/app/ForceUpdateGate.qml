import QtQuick
import Morvane

// Shows its page unchanged until an update is required; then a full-window blocker takes the
// page's place. The blocker follows the download itself (the shell with its card is gone).
Item {
    id: root
    objectName: "forceUpdateGate"
    default property alias content: page.data
    readonly property var vm: AppRoot.update

    Item {
        id: page
        objectName: "gatedPage"
        anchors.fill: parent
        visible: !root.vm.gateActive
        enabled: !root.vm.gateActive
    }

    // Made only while an update is required: most runs never need it.
    Loader {
        objectName: "forceUpdateBlocker"
        anchors.fill: parent
        active: root.vm.gateActive
        visible: active
        source: "ForceUpdateBlocker.qml"
    }
}
