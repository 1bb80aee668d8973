pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// What the three sheet forms share: a panel rising from the bottom edge over the whole window
// (shell included), closed without a value by a tap outside, Escape (the back action) or, where
// `dragToClose` is set, a downward drag; counted in ModalPresence while it is up, however it
// closes. `finish(value)` closes it with a result; `finished` reports the result (undefined when
// the user closed it without choosing).
Popup {
    id: root
    property real maxWidth: -1            // -1: the whole width
    property bool scrim: true             // the light tint of the standard sheets; else the dimming
    property color barrierColor: AppTheme.barrierColor
    property bool dragToClose: true
    property var result: undefined
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    property real sheetHeight: Math.min(root.windowHeight, root.implicitContentHeight)
    property real dragOffset: 0           // the opening and closing slide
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
    // Transparent: the chrome (or the raw sheet's own background) paints the card.
    background: Item {}
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: root.maxWidth > 0 ? Math.min(root.maxWidth, root.windowWidth) : root.windowWidth
    height: root.sheetHeight
    x: (root.windowWidth - width) / 2
    y: root.windowHeight - height + root.dragOffset + dismiss.dragOffset
    Overlay.modal: Item {
        Behavior on opacity { NumberAnimation { duration: 200 } }
        SheetBackdrop {
            anchors.fill: parent
            visible: root.scrim
        }
        Rectangle {
            anchors.fill: parent
            visible: !root.scrim
            color: root.barrierColor
        }
    }
    enter: Transition {
        NumberAnimation { property: "dragOffset"; from: root.sheetHeight; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "dragOffset"; to: root.sheetHeight; duration: 200; easing.type: Easing.InCubic }
    }
    onAboutToShow: root.result = undefined
    onClosed: {
        root.dragOffset = 0
        dismiss.reset()
        root.finished(root.result)
    }

    ModalPresenceGuard { active: root.visible }

    // The toolkit-style drag on the sheet: far enough or fast enough down closes it.
    SheetDismissArea {
        id: dismiss
        objectName: "sheetDismissArea"
        parent: root.contentItem
        anchors.fill: parent
        z: -1
        enabled: root.dragToClose
        sheetHeight: root.height
        onDismissRequested: {
            // The closing slide starts where the finger left the sheet.
            root.dragOffset = dismiss.dragOffset
            dismiss.reset()
            root.close()
        }
    }
}
