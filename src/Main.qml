import QtQuick
import QtQuick.Window
import Morvane

Window {
    id: root
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    title: "Trevik"
    color: "#FFF7F3EE"

    onWidthChanged: RouterBridge.setWindowWidth(root.width)
    Component.onCompleted: RouterBridge.setWindowWidth(root.width)

    PageWrapper {
        id: page
        anchors.fill: parent
        // What the sheets blur behind them.
        Component.onCompleted: ModalBackdrop.page = page
        RouterView {
            objectName: "rootRouterView"
            anchors.fill: parent
        }
    }

    // Dialogs and sheets asked for from outside any page (brand mismatch, X hand-off).
    DialogLayerView {}

    // Toasts are shown above every page, dialog and sheet of the window.
    ToastLayer {
        objectName: "toastLayer"
        customCards: ({ update: updateNoticeCard })
    }
    Component { id: updateNoticeCard; UpdateToastCard {} }
}
