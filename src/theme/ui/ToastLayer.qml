pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane

// The window's toast stack over its engine's root's ToastQueue: at the bottom (newest lowest),
// above the pages and above every dialog and sheet, never modal and never counted as an
// overlay. Place one in the window; the queue drops toasts while no layer is attached.
// `customCards` maps a toast's custom kind to the file of the card drawn in place of the
// standard one (loaded with the first such toast); the card's parent has `closeToast()` and
// `toastData`.
//
// Each toast is a popup of its own, exactly the size of its card, so the gaps between toasts
// and the room beside a narrower one stay with whatever is underneath.
Item {
    id: root
    property var customCards: ({})
    readonly property Item overlay: T.Overlay.overlay
    readonly property real windowWidth: root.overlay ? root.overlay.width : 0
    readonly property real windowHeight: root.overlay ? root.overlay.height : 0
    readonly property bool wide: root.windowWidth >= 600
    // Bumped whenever a toast comes, goes or changes height, so the positions follow.
    property int layoutRevision: 0

    // Top of toast `row`'s card: the newest card ends 16 px above the window's bottom edge and
    // every card has 8 px of space above it.
    function cardTop(row: int): real {
        let bottom = root.windowHeight - 16
        for (let i = toasts.count - 1; i > row; --i) {
            const later = toasts.objectAt(i) as T.Popup
            if (later) bottom -= later.height + 8
        }
        const own = toasts.objectAt(row) as T.Popup
        return bottom - (own ? own.height : 0)
    }

    Component.onCompleted: ToastQueue.attachLayer()
    Component.onDestruction: ToastQueue.detachLayer()

    Instantiator {
        id: toasts
        model: ToastQueue
        onObjectAdded: root.layoutRevision++
        onObjectRemoved: root.layoutRevision++
        delegate: T.Popup {
            id: popup
            required property int index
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
            readonly property real progress: 1 - Math.pow(1 - popup.elapsed, 3)
            readonly property bool custom: popup.customKind.length > 0 && !!root.customCards[popup.customKind]
            readonly property var card: popup.custom ? customLoader.item : standardLoader.item
            readonly property real naturalWidth: Math.min(380, Math.max(280, popup.card ? popup.card.implicitWidth : 280))

            parent: root.overlay
            z: 1000
            modal: false
            dim: false
            focus: false
            padding: 0
            closePolicy: T.Popup.NoAutoClose
            background: null
            enter: null
            exit: null
            visible: true
            width: root.wide ? popup.naturalWidth : root.windowWidth - 24
            height: popup.card ? popup.card.implicitHeight : 0
            x: root.wide ? root.windowWidth - 16 - popup.width : 12
            y: {
                root.layoutRevision
                return root.cardTop(popup.index)
            }
            onHeightChanged: root.layoutRevision++
            onIndexChanged: root.layoutRevision++

            function closeToast() { ToastQueue.dismiss(popup.toastId) }

            contentItem: Item {
                id: toast
                objectName: "toast"
                property string title: popup.title
                Item {
                    id: cardBox
                    width: parent.width
                    height: parent.height
                    opacity: popup.progress
                    transform: Translate {
                        x: root.wide ? (1 - popup.progress) * 0.4 * cardBox.width : 0
                        y: root.wide ? 0 : (1 - popup.progress) * 0.4 * cardBox.height
                    }
                    // The standard card, by its file: a start that shows no toast does not load it.
                    Loader {
                        id: standardLoader
                        width: parent.width
                        active: !popup.custom
                        source: "ToastCard.qml"
                    }
                    Binding {
                        target: standardLoader.item
                        property: "title"
                        value: popup.title
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "message"
                        value: popup.message
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "variant"
                        value: popup.variant
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "actionLabels"
                        value: popup.actionLabels
                        when: standardLoader.item !== null
                    }
                    Connections {
                        target: standardLoader.item
                        ignoreUnknownSignals: true
                        function onCloseClicked() { ToastQueue.dismiss(popup.toastId) }
                        function onActionClicked(index: int) { ToastQueue.triggerAction(popup.toastId, index) }
                    }
                    Loader {
                        id: customLoader
                        width: parent.width
                        active: popup.custom
                        source: popup.custom ? root.customCards[popup.customKind] : ""
                        property var toastData: popup.customData
                        function closeToast() { popup.closeToast() }
                    }
                }
            }
            NumberAnimation {
                id: slide
                target: popup
                property: "elapsed"
                duration: 220
                onFinished: if (popup.leaving) ToastQueue.remove(popup.toastId)
            }
            Component.onCompleted: {
                slide.from = 0
                slide.to = 1
                slide.start()
                ToastQueue.markCreated(popup.toastId)
            }
            onLeavingChanged: if (popup.leaving) {
                // Leaves from wherever it is, the way it came.
                slide.stop()
                slide.from = popup.elapsed
                slide.to = 0
                slide.duration = Math.max(1, 220 * popup.elapsed)
                slide.start()
            }
        }
    }
}
