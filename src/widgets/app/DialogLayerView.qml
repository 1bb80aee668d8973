pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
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
            // most runs never show any. The sheets are popups, the save dialog a file dialog.
            Loader {
                objectName: "dialogLoader"
                Component.onCompleted: setSource(DialogLayer.viewUrl, { request: entry.modelData })
                onLoaded: {
                    if (item instanceof T.Popup) (item as T.Popup).open()
                    else if (item instanceof FileDialog) (item as FileDialog).open()
                }
            }
        }
    }
}
