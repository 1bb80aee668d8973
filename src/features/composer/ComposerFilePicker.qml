import QtQuick

// The system's file dialog behind the composer's attach controls. The dialog (and with it the
// dialogs module) is made at the first opening, not with every composer.
FilePickerBase {
    id: root
    onOpenRequested: source => {
        dialogLoader.active = true
        const dialog = dialogLoader.item
        if (!dialog) return
        dialog.picker = root
        dialog.nameFilters = source === "gallery" || source === "camera"
            ? ["Images (*.png *.jpg *.jpeg *.gif *.webp *.heic)"]
            : ["All files (*)"]
        dialog.open()
    }

    Loader {
        id: dialogLoader
        objectName: "composerFileDialogLoader"
        active: false
        source: "ComposerFileDialog.qml"
    }
}
