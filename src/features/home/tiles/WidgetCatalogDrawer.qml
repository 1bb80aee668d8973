pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Home

// The widget catalogue, opened by openFor(window width): from 840 wide a modal side drawer at
// the right edge (barrier black at 0.25, slid in over 240 ms with an ease-out cubic, 380 wide
// from 720, else 92 % of the window), narrower the bottom sheet (75 % of the window high).
// `changed` after every change saved; failures in `messageRequested`, for the opener's message
// bar. Closing saves nothing: every change was saved when it was made.
Item {
    id: root
    // Made by the controller that shows the drawer.
    required property WidgetCatalogController catalog
    readonly property bool opened: drawer.visible || sheet.visible
    signal changed()
    signal messageRequested(string text)

    function openFor(windowWidth) {
        root.catalog.open()
        if (root.catalog.presentationFor(windowWidth) === WidgetCatalogController.SideDrawer) drawer.open()
        else sheet.open()
    }
    function close() {
        drawer.close()
        sheet.close()
    }

    Connections {
        target: root.catalog
        function onChanged() { root.changed() }
        function onMessageRequested(text: string) { root.messageRequested(text) }
    }

    Popup {
        id: drawer
        objectName: "catalogSideDrawer"
        readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
        property real progress: 0
        parent: Overlay.overlay
        modal: true
        dim: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: root.catalog.drawerWidthFor(drawer.windowWidth)
        height: Overlay.overlay ? Overlay.overlay.height : 0
        x: drawer.windowWidth - drawer.width * drawer.progress
        y: 0
        Overlay.modal: Rectangle {
            objectName: "catalogBarrier"
            color: AppTheme.withOpacity(AppTheme.barrierColor, 0.25)
        }
        enter: Transition {
            NumberAnimation { property: "progress"; from: 0; to: 1; duration: 240; easing.type: Easing.OutCubic }
        }
        exit: Transition {
            NumberAnimation { property: "progress"; from: 1; to: 0; duration: 240; easing.type: Easing.InCubic }
        }
        onClosed: root.catalog.close()
        background: Rectangle {
            color: AppTheme.bg
            BoxShadow {
                anchors.fill: parent
                z: -1
                shadows: AppTheme.cleanCardShadowThemed
            }
        }
        contentItem: WidgetCatalogBody {
            controller: root.catalog
            onCloseRequested: drawer.close()
        }
        ModalPresenceGuard { active: drawer.visible }
    }

    ElegantRawSheet {
        id: sheet
        objectName: "catalogBottomSheet"
        backgroundColor: AppTheme.bg
        topRadius: 18
        showDragHandle: true
        sheetHeight: sheet.windowHeight * 0.75
        onFinished: root.catalog.close()
        WidgetCatalogBody {
            anchors.fill: parent
            controller: root.catalog
            onCloseRequested: sheet.close()
        }
    }
}
