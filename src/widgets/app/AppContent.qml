import QtQuick
import Morvane

// The window's routed pages in their page wrapper, made once the sign-in state is known. A
// file of its own, loaded by URL: the window's first frame then waits for none of its types.
PageWrapper {
    id: page
    captionOverlay: Component { WindowsCaptionOverlay {} }
    // What the sheets blur behind them.
    Component.onCompleted: ModalBackdrop.page = page
    RouterView {
        objectName: "rootRouterView"
        anchors.fill: parent
    }
}
