import QtQuick
import Morvane
import Morvane.Composer

// The input bar's attach menu with the library picker: a new upload or a document of the
// library, the row chosen handed to the bar. A file of its own, made by file at the first tap on
// the paperclip, so that the bar's first frame neither compiles nor makes a popup.
ElegantPopup {
    id: root
    required property DesktopInputBar bar
    objectName: "attachMenu"
    menuWidth: 220
    items: [
        { value: "upload", label: "Upload a new file", icon: "upload" },
        { value: "library", label: "Pick from your library", icon: "library" }
    ]
    onSelected: value => {
        if (value === "library") root.bar.pickFromLibraryRequested()
        else if (root.bar.controller.mayAttach()) root.bar.attachRequested()
    }
}
