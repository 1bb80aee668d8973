import QtQuick
import QtQuick.Dialogs

// The system's open dialog for an OpenFileRequest: one file, the request's filter; the chosen
// file or the cancel goes back to the request.
FileDialog {
    id: root
    objectName: "openFileDialog"
    property var request: null
    title: root.request ? root.request.title : ""
    fileMode: FileDialog.OpenFile
    nameFilters: root.request ? root.request.nameFilters : []
    onAccepted: if (root.request) root.request.accept(root.selectedFile)
    onRejected: if (root.request) root.request.cancel()
}
