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
            readonly property int kind: DialogLayer.kind

            // Each view's file loads with its first request: most runs never show either.
            Loader {
                objectName: "brandMismatchLoader"
                active: entry.kind === DialogLayer.BrandMismatch
                Component.onCompleted: setSource("BrandMismatchDialog.qml", { request: entry.modelData })
                onLoaded: (item as T.Popup).open()
            }

            Loader {
                objectName: "xLinkHandoffLoader"
                active: entry.kind === DialogLayer.XLinkHandoff
                Component.onCompleted: setSource("../auth/XLinkHandoffSheet.qml", { request: entry.modelData })
                onLoaded: (item as T.Popup).open()
            }

            Loader {
                objectName: "saveFileLoader"
                active: entry.kind === DialogLayer.SaveFile
                Component.onCompleted: setSource("SaveFileDialogView.qml", { request: entry.modelData })
                onLoaded: (item as FileDialog).open()
            }
        }
    }
}
