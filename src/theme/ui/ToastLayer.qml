pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The window's toast stack over its engine's root's ToastQueue: at the bottom (newest lowest),
// above the pages and above every dialog and sheet, never modal and never counted as an
// overlay. Place one in the window; the queue drops toasts while no layer is attached.
// `customCards` maps a toast's custom kind to the file of the card drawn in place of the
// standard one (loaded with the first such toast); the card's parent has `closeToast()` and
// `toastData`.
//
// Each toast is an item of its own over the window's content, exactly the size of its card, so
// the gaps between toasts and the room beside a narrower one stay with whatever is underneath.
// Plain items above the popups' overlay rather than popups: a window that shows no popup then
// loads no control templates for its toasts.
Item {
    id: root
    property var customCards: ({})
    readonly property Item host: root.Window.window ? root.Window.window.contentItem : null
    readonly property real windowWidth: root.host ? root.host.width : 0
    readonly property real windowHeight: root.host ? root.host.height : 0
    readonly property bool wide: root.windowWidth >= 600
    // Bumped whenever a toast comes, goes or changes height, so the positions follow.
    property int layoutRevision: 0

    // Top of toast `row`'s card: the newest card ends 16 px above the window's bottom edge and
    // every card has 8 px of space above it.
    function cardTop(row: int): real {
        let bottom = root.windowHeight - 16
        for (let i = toasts.count - 1; i > row; --i) {
            const later = toasts.objectAt(i) as Item
            if (later) bottom -= later.height + 8
        }
        const own = toasts.objectAt(row) as Item
        return bottom - (own ? own.height : 0)
    }

    Component.onCompleted: ToastQueue.attachLayer()
    Component.onDestruction: ToastQueue.detachLayer()

    // Above every page and above the popups' overlay (which stands at z 1000001 in the window's
    // content), so toasts show over dialogs and sheets and take their own clicks there.
    Item {
        id: deck
        parent: root.host
        anchors.fill: parent
        z: 1000002
    }

    Instantiator {
        id: toasts
        model: ToastQueue
        onObjectAdded: root.layoutRevision++
        onObjectRemoved: root.layoutRevision++
        delegate: Item {
            id: entry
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
            readonly property real progress: 1 - Math.pow(1 - entry.elapsed, 3)
            readonly property bool custom: entry.customKind.length > 0 && !!root.customCards[entry.customKind]
            readonly property var card: entry.custom ? customLoader.item : standardLoader.item
            readonly property real naturalWidth: Math.min(380, Math.max(280, entry.card ? entry.card.implicitWidth : 280))

            parent: deck
            width: root.wide ? entry.naturalWidth : root.windowWidth - 24
            height: entry.card ? entry.card.implicitHeight : 0
            x: root.wide ? root.windowWidth - 16 - entry.width : 12
            y: {
                root.layoutRevision
                return root.cardTop(entry.index)
            }
            onHeightChanged: root.layoutRevision++
            onIndexChanged: root.layoutRevision++

            function closeToast() { ToastQueue.dismiss(entry.toastId) }

            // A press, wheel or hover over the card stays with it, never with the page below.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: wheel => wheel.accepted = true
            }
            Item {
                id: toast
                objectName: "toast"
                anchors.fill: parent
                property string title: entry.title
                Item {
                    id: cardBox
                    width: parent.width
                    height: parent.height
                    opacity: entry.progress
                    transform: Translate {
                        x: root.wide ? (1 - entry.progress) * 0.4 * cardBox.width : 0
                        y: root.wide ? 0 : (1 - entry.progress) * 0.4 * cardBox.height
                    }
                    // The standard card, by its file: a start that shows no toast does not load it.
                    Loader {
                        id: standardLoader
                        width: parent.width
                        active: !entry.custom
                        source: "ToastCard.qml"
                    }
                    Binding {
                        target: standardLoader.item
                        property: "title"
                        value: entry.title
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "message"
                        value: entry.message
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "variant"
                        value: entry.variant
                        when: standardLoader.item !== null
                    }
                    Binding {
                        target: standardLoader.item
                        property: "actionLabels"
                        value: entry.actionLabels
                        when: standardLoader.item !== null
                    }
                    Connections {
                        target: standardLoader.item
                        ignoreUnknownSignals: true
                        function onCloseClicked() { ToastQueue.dismiss(entry.toastId) }
                        function onActionClicked(index: int) { ToastQueue.triggerAction(entry.toastId, index) }
                    }
                    Loader {
                        id: customLoader
                        width: parent.width
                        active: entry.custom
                        source: entry.custom ? root.customCards[entry.customKind] : ""
                        property var toastData: entry.customData
                        function closeToast() { entry.closeToast() }
                    }
                }
            }
            NumberAnimation {
                id: slide
                target: entry
                property: "elapsed"
                duration: 220
                onFinished: if (entry.leaving) ToastQueue.remove(entry.toastId)
            }
            Component.onCompleted: {
                slide.from = 0
                slide.to = 1
                slide.start()
                ToastQueue.markCreated(entry.toastId)
            }
            onLeavingChanged: if (entry.leaving) {
                // Leaves from wherever it is, the way it came.
                slide.stop()
                slide.from = entry.elapsed
                slide.to = 0
                slide.duration = Math.max(1, 220 * entry.elapsed)
                slide.start()
            }
        }
    }
}
