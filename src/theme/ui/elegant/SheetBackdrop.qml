import QtQuick
import Morvane

// Not "Bound": Qt 6.4 cannot load a bound component from a Loader here.
// The layer behind the standard and draggable sheets: the page blurred (sigma 8) where the
// renderer can, always tinted with black at 3 %. It takes no pointer events of its own, so a
// tap on it reaches the outside area and closes the sheet.
Item {
    id: root
    readonly property Item page: ModalBackdrop.page

    Loader {
        objectName: "sheetBackdropBlur"
        anchors.fill: parent
        // Read the window too, so the check runs again once this layer is in one.
        active: root.page !== null && root.Window.window !== null && ModalBackdrop.blurs(root)
        // A file of its own, so that the graphical effects (and the shader compiler they
        // bring) are loaded with the first blur, not with every window that could show a sheet.
        source: "SheetBackdropBlur.qml"
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.sheetScrim
    }
}
