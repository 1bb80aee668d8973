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
    readonly property WidgetCatalogController catalog: catalogModel
    readonly property bool opened: drawer.visible || sheet.visible
    signal changed()
    signal messageRequested(string text)

    function openFor(windowWidth) {
        catalogModel.open()
        if (catalogModel.presentationFor(windowWidth) === WidgetCatalogController.SideDrawer) drawer.open()
        else sheet.open()
    }
    function close() {
        drawer.close()
        sheet.close()
    }

    WidgetCatalogController {
        id: catalogModel
        onChanged: root.changed()
        onMessageRequested: text => root.messageRequested(text)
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
        width: catalogModel.drawerWidthFor(drawer.windowWidth)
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
        onClosed: catalogModel.close()
        background: Rectangle {
            color: AppTheme.bg
            BoxShadow {
                anchors.fill: parent
                z: -1
                shadows: AppTheme.cleanCardShadowThemed
            }
        }
        contentItem: WidgetCatalogBody {
            controller: catalogModel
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
        onFinished: catalogModel.close()
        WidgetCatalogBody {
            anchors.fill: parent
            controller: catalogModel
            onCloseRequested: sheet.close()
        }
    }
}
