pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane

// Shows the dialog or sheet that code outside any page asked the window for, one at a time,
// and answers its request when it closes. Each request gets a fresh view.
Item {
    id: root
    objectName: "dialogLayer"
    anchors.fill: parent

    Repeater {
        model: DialogLayer.current ? [DialogLayer.current] : []
        delegate: Item {
            id: entry
            required property QtObject modelData

            // The request's view (the layer names its file), loaded with its first request:
            // most runs never show any.
            Loader {
                objectName: "dialogLoader"
                Component.onCompleted: setSource(DialogLayer.viewUrl, { request: entry.modelData })
                onLoaded: (item as T.Popup).open()
            }
        }
    }
}
