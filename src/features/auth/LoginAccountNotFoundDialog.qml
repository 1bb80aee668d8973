import QtQuick
import Morvane
import Morvane.Auth

// The sign-in page's notice that the provider's account has no account here. A file of its
// own, loaded the first time the notice is shown.
ElegantInfoDialog {
    id: root
    property LoginController controller: null
    objectName: "accountNotFoundDialog"
    title: qsTr("Account Not Found")
    body: root.controller ? root.controller.accountNotFoundMessage : ""
    dismissLabel: qsTr("OK")
    onFinished: {
        if (root.controller) root.controller.dismissAccountNotFound()
    }
    // Opens each time the page's controller asks (the page loads this file the first time).
    Component.onCompleted: if (root.controller && root.controller.accountNotFoundVisible) root.open()
    Connections {
        target: root.controller
        function onAccountNotFoundVisibleChanged() {
            if (root.controller.accountNotFoundVisible) root.open()
        }
    }
}
