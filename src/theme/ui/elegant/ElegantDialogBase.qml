pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// What the kit's dialogs share: a centred card (ElegantCard, padding 20, lifted, radius 6, at
// most `maxCardWidth` wide, 20 px from the window edges) over the dimmed window. `finish(value)`
// closes with a result; `finished` reports it (undefined for a tap outside or Escape).
// `counted` dialogs are counted in ModalPresence while they are up.
Popup {
    id: root
    property real maxCardWidth: 420
    property bool counted: true
    // When set (> 0), the card is this wide (up to maxCardWidth) instead of maxCardWidth.
    property real preferredCardWidth: 0
    property var result: undefined
    default property alias cardContent: card.content
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    signal finished(var result)

    function finish(value) {
        root.result = value
        root.close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(root.preferredCardWidth > 0 ? root.preferredCardWidth : root.maxCardWidth, root.maxCardWidth,
                    root.windowWidth - 40)
    x: (root.windowWidth - width) / 2
    y: (root.windowHeight - height) / 2
    background: null
    Overlay.modal: Rectangle { color: AppTheme.barrierColor }
    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
            NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 150; easing.type: Easing.OutCubic }
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 100 }
    }
    onAboutToShow: root.result = undefined
    onClosed: root.finished(root.result)

    ModalPresenceGuard { active: root.counted && root.visible }

    contentItem: ElegantCard {
        id: card
        padding: 20
        elevation: ElegantElevation.Lifted
        radius: 6
    }
}
