import QtQuick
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

    // While start-up restores the stored session: the sign-in backdrop without its form, and
    // without its decorations when a kept session is expected to come back. It goes once the
    // pages are in, with the pictures it painted.
    Loader {
        objectName: "startupBackdrop"
        anchors.fill: parent
        active: !AppRoot.sessionKnown
        visible: active
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                color: AppTheme.bg
            }
            Loader {
                objectName: "startupDecorations"
                anchors.fill: parent
                active: !AppRoot.sessionExpected
                // By its file: a start that restores a session does not load it.
                source: "widgets/auth/AuthDecorativeBackground.qml"
            }
        }
    }

    // The routed pages, once the sign-in state is known.
    Loader {
        objectName: "appContent"
        anchors.fill: parent
        active: AppRoot.sessionKnown
        source: "widgets/app/AppContent.qml"
    }

    // Dialogs and sheets asked for from outside any page (brand mismatch, X hand-off): made
    // with the first request and kept. By its file: most runs never ask, and the window's first
    // frame then loads neither its types nor the file dialogs' module.
    Loader {
        objectName: "dialogLayerSlot"
        anchors.fill: parent
        active: DialogLayer.current !== null || item !== null
        source: "widgets/app/DialogLayerView.qml"
    }

    // Toasts are shown above every page, dialog and sheet of the window.
    ToastLayer {
        objectName: "toastLayer"
        customCards: ({ update: Qt.resolvedUrl("widgets/app/UpdateToastCard.qml") })
    }
}
