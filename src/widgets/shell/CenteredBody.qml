pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A page body centred in its space: 96 px stay free at each side until `maxWidth` is reached, a
// pane too narrow for those margins gets a body as wide as itself. With `scrollable` the body
// scrolls inside; without, a wheel turned over the free margins scrolls the nearest enclosing
// view, so the whole width of the page answers the wheel.
Item {
    id: root
    objectName: "centredBody"
    property real maxWidth: 1280
    property bool scrollable: false
    // Off: the body takes the whole width (the scroll still applies).
    property bool centred: true
    default property alias content: box.data
    readonly property real bodyWidth: root.centred ? ShellNav.centredBodyWidth(root.width, root.maxWidth) : root.width
    readonly property Item box: box

    Flickable {
        id: flick
        objectName: "centredBodyScroll"
        anchors.fill: parent
        interactive: root.scrollable
        clip: root.scrollable
        contentWidth: width
        contentHeight: root.scrollable ? box.childrenRect.height : height
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: box
            objectName: "centredBox"
            x: (flick.width - width) / 2
            width: root.bodyWidth
            height: root.scrollable ? box.childrenRect.height : flick.height
        }
    }

    WheelHandler {
        enabled: !root.scrollable && root.centred
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            let view = root.parent
            while (view && !(view instanceof Flickable)) view = view.parent
            if (!view) {
                event.accepted = false
                return
            }
            const top = view.originY
            const bottom = Math.max(top, view.originY + view.contentHeight - view.height)
            view.contentY = Math.max(top, Math.min(bottom, view.contentY - event.angleDelta.y / 120 * 48))
        }
    }
}
