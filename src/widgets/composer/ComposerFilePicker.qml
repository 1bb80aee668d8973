import QtQuick
import QtQuick.Dialogs

// The system's file dialog behind the composer's attach controls.
FilePickerBase {
    id: root
    onOpenRequested: source => {
        dialog.nameFilters = source === "gallery" || source === "camera"
            ? ["Images (*.png *.jpg *.jpeg *.gif *.webp *.heic)"]
            : ["All files (*)"]
        dialog.open()
    }

    FileDialog {
        id: dialog
        fileMode: FileDialog.OpenFiles
        onAccepted: root.picked(dialog.selectedFiles)
    }
}
