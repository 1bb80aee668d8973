import QtQuick
import QtQuick.Dialogs

// The system's save dialog for a SaveFileRequest: the request's title, suggested file and one
// name filter; the chosen file or the cancel goes back to the request.
FileDialog {
    id: root
    objectName: "saveFileDialog"
    property var request: null
    title: root.request ? root.request.title : ""
    fileMode: FileDialog.SaveFile
    nameFilters: root.request ? root.request.nameFilters : []
    defaultSuffix: root.request ? root.request.defaultSuffix : ""
    selectedFile: root.request ? root.request.suggestedFile : ""
    onAccepted: if (root.request) root.request.accept(root.selectedFile)
    onRejected: if (root.request) root.request.cancel()
}
