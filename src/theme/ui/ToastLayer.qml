pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The window's toast stack over the process-wide ToastQueue: at the bottom (newest lowest),
// above the pages and above every dialog and sheet, never modal and never counted as an
// overlay. Place one in the window; the queue drops toasts while no layer is attached.
// `customCards` maps a toast's custom kind to the component drawn in place of the standard
// card; the component gets `closeToast()` and `toastData`.
Popup {
    id: root
    property var customCards: ({})
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property bool wide: root.windowWidth >= 600

    parent: Overlay.overlay
    z: 1000
    modal: false
    dim: false
    focus: false
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: null
    visible: ToastQueue.count > 0
    x: root.wide ? root.windowWidth - 16 - width : 12
    y: root.windowHeight - 16 - height
    width: root.wide ? Math.max(280, stack.widest) : root.windowWidth - 24
    height: stack.implicitHeight
    enter: null
    exit: null

    Component.onCompleted: ToastQueue.attachLayer()
    Component.onDestruction: ToastQueue.detachLayer()

    contentItem: Column {
        id: stack
        objectName: "toastStack"
        // The widest toast on screen; narrower ones are right-aligned in it.
        readonly property real widest: {
            let w = 280
            for (let i = 0; i < stack.children.length; ++i) {
                const child = stack.children[i] as Item
                if (child && child.objectName === "toast") w = Math.max(w, child.width)
            }
            return w
        }
        spacing: 0
        Repeater {
            model: ToastQueue
            delegate: Item {
                id: toast
                objectName: "toast"
                required property var toastId
                required property string title
                required property string message
                required property int variant
                required property var actionLabels
                required property bool leaving
                required property string customKind
                required property var customData
                // `elapsed` runs linearly; the eased value plays the same easeOutCubic curve
                // forwards on the way in and backwards on the way out.
                property real elapsed: 0
                readonly property real progress: 1 - Math.pow(1 - toast.elapsed, 3)
                readonly property bool custom: toast.customKind.length > 0 && !!root.customCards[toast.customKind]
                readonly property real naturalWidth: Math.min(380, Math.max(280, card.item ? card.item.implicitWidth : 280))

                width: root.wide ? toast.naturalWidth : stack.width
                height: (card.item ? card.item.implicitHeight : 0) + 8
                x: root.wide ? stack.width - width : 0

                function closeToast() { ToastQueue.dismiss(toast.toastId) }

                Item {
                    id: card
                    readonly property var item: toast.custom ? customLoader.item : standardCard
                    y: 8
                    width: parent.width
                    height: item ? item.implicitHeight : 0
                    opacity: toast.progress
                    transform: Translate {
                        x: root.wide ? (1 - toast.progress) * 0.4 * card.width : 0
                        y: root.wide ? 0 : (1 - toast.progress) * 0.4 * card.height
                    }
                    ToastCard {
                        id: standardCard
                        visible: !toast.custom
                        width: parent.width
                        title: toast.title
                        message: toast.message
                        variant: toast.variant
                        actionLabels: toast.actionLabels
                        onCloseClicked: ToastQueue.dismiss(toast.toastId)
                        onActionClicked: index => ToastQueue.triggerAction(toast.toastId, index)
                    }
                    Loader {
                        id: customLoader
                        width: parent.width
                        active: toast.custom
                        sourceComponent: toast.custom ? root.customCards[toast.customKind] : null
                        property var toastData: toast.customData
                        function closeToast() { toast.closeToast() }
                    }
                }
                NumberAnimation {
                    id: slide
                    target: toast
                    property: "elapsed"
                    duration: 220
                    onFinished: if (toast.leaving) ToastQueue.remove(toast.toastId)
                }
                Component.onCompleted: {
                    slide.from = 0
                    slide.to = 1
                    slide.start()
                    ToastQueue.markShown(toast.toastId)
                }
                onLeavingChanged: if (toast.leaving) {
                    // Leaves from wherever it is, the way it came.
                    slide.stop()
                    slide.from = toast.elapsed
                    slide.to = 0
                    slide.duration = Math.max(1, 220 * toast.elapsed)
                    slide.start()
                }
            }
        }
    }
}
