import QtQuick
import Morvane

// ThinScrollBar's look and handling on Qt Quick's own items, for the views shown before
// anything else (the sign-in pages), so that they load no control templates: a thin rounded
// handle along the right edge of `flickable` that shows while the content moves or the pointer
// is on it, fades after, and drags the content.
Item {
    id: root
    property Flickable flickable: null
    readonly property real size: root.flickable ? root.flickable.visibleArea.heightRatio : 1
    readonly property real position: root.flickable ? root.flickable.visibleArea.yPosition : 0
    readonly property bool pressed: drag.pressed
    readonly property bool active: root.pressed || drag.containsMouse || (!!root.flickable && root.flickable.moving)

    parent: root.flickable
    x: root.flickable ? root.flickable.width - root.width : 0
    width: 10
    height: root.flickable ? root.flickable.height : 0
    visible: root.size < 1.0 || root.active

    Rectangle {
        id: handle
        readonly property real track: root.height - 4
        readonly property real length: Math.max(root.size * handle.track, root.width)
        x: 2
        y: 2 + Math.max(0, Math.min(1 - root.size, root.position))
               / Math.max(1e-6, 1 - root.size) * (handle.track - handle.length)
        width: 6
        height: handle.length
        radius: width / 2
        color: root.pressed ? AppTheme.accent : AppTheme.bdrLight
        opacity: 0.0

        states: State {
            name: "active"
            when: root.active && root.size < 1.0
            PropertyChanges { handle.opacity: 0.75 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation { target: handle; duration: 200; property: "opacity"; to: 0.0 }
            }
        }
    }

    // A press on the handle drags the content with it; one beside it moves the handle there.
    MouseArea {
        id: drag
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.size < 1.0
        property real grab: 0
        function scrollTo(handleTop: real) {
            const f = root.flickable
            if (!f) return
            const room = handle.track - handle.length
            const ratio = room > 0 ? Math.max(0, Math.min(1, (handleTop - 2) / room)) : 0
            f.contentY = f.originY + ratio * (f.contentHeight - f.height)
        }
        onPressed: mouse => {
            const inside = mouse.y >= handle.y && mouse.y <= handle.y + handle.height
            drag.grab = inside ? mouse.y - handle.y : handle.height / 2
            if (!inside) drag.scrollTo(mouse.y - drag.grab)
        }
        onPositionChanged: mouse => {
            if (drag.pressed) drag.scrollTo(mouse.y - drag.grab)
        }
    }
}
