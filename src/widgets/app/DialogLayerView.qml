// qmllint disable unqualified
// Unbound: the Loaders instantiate their components in their own context (Qt 6.4 refuses
// that for bound components), so the linter cannot follow the delegate's id into them.
import QtQuick
import QtQuick.Controls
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
            readonly property string kind: DialogLayer.kind

            Loader {
                objectName: "brandMismatchLoader"
                active: entry.kind === "brandMismatch"
                sourceComponent: ElegantConfirmDialog {
                    id: brandDialog
                    objectName: "brandMismatchDialog"
                    readonly property var request: entry.modelData
                    title: brandDialog.request.title
                    body: brandDialog.request.body
                    cancelLabel: brandDialog.request.okLabel
                    confirmLabel: brandDialog.request.storeLabel
                    closePolicy: brandDialog.request.dismissible
                                 ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
                    Component.onCompleted: open()
                    onFinished: result => {
                        if (result === true) brandDialog.request.openStore()
                        else brandDialog.request.close()
                    }
                }
            }

            Loader {
                objectName: "xLinkHandoffLoader"
                active: entry.kind === "xLinkHandoff"
                sourceComponent: XLinkHandoffSheet {
                    request: entry.modelData
                    Component.onCompleted: open()
                }
            }
        }
    }
}
