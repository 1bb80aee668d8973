import QtQuick
import QtQuick.Controls
import Morvane

// The notice that the account belongs to another brand's app: one button opens that app's
// store page, the other closes the notice (when the request lets it be dismissed).
ElegantConfirmDialog {
    id: brandDialog
    objectName: "brandMismatchDialog"
    property var request: null
    title: brandDialog.request ? brandDialog.request.title : ""
    body: brandDialog.request ? brandDialog.request.body : ""
    cancelLabel: brandDialog.request ? brandDialog.request.okLabel : ""
    confirmLabel: brandDialog.request ? brandDialog.request.storeLabel : ""
    closePolicy: brandDialog.request && brandDialog.request.dismissible
                 ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    onFinished: result => {
        if (!brandDialog.request) return
        if (result === true) brandDialog.request.openStore()
        else brandDialog.request.close()
    }
}
