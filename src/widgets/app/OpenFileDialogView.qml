import QtQuick
import QtQuick.Dialogs

// The system's open dialog for an OpenFileRequest: one file (several when the request says so),
// the request's filter; the chosen files or the cancel go back to the request.
FileDialog {
    id: root
    objectName: "openFileDialog"
    property var request: null
    title: root.request ? root.request.title : ""
    fileMode: root.request && root.request.multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
    nameFilters: root.request ? root.request.nameFilters : []
    onAccepted: {
        if (!root.request) return;
        if (root.request.multiple) root.request.acceptMany(root.selectedFiles);
        else root.request.accept(root.selectedFile);
    }
    onRejected: if (root.request) root.request.cancel()
}
