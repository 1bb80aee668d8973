import QtQuick
import QtQuick.Dialogs

// The composer picker's file dialog: several files at a time, handed to the picker that
// opened it.
FileDialog {
    id: root
    property FilePickerBase picker: null
    fileMode: FileDialog.OpenFiles
    onAccepted: if (root.picker) root.picker.picked(root.selectedFiles)
}
