import QtQuick
import Morvane

// Around every routed page, outermost first: the window caption overlay (`captionOverlay`, a
// component laid over the page), the forced-update gate, the page. The text-scale limit is
// applied by the theme's fonts (AppRoot.textScale).
Item {
    id: root
    objectName: "pageWrapper"
    default property alias content: gate.content
    property Component captionOverlay: null

    Component.onCompleted: AppRoot.pageWrapperBuilt()

    ForceUpdateGate {
        id: gate
        anchors.fill: parent
    }
    Loader {
        objectName: "captionOverlay"
        anchors.fill: parent
        active: root.captionOverlay !== null
        sourceComponent: root.captionOverlay
    }
}
