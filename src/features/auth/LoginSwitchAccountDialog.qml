import QtQuick
import Morvane
import Morvane.Auth

// The sign-in page's question after X showed the wrong account: switch accounts and try
// again, or not now. A file of its own, loaded the first time the question is asked.
ElegantConfirmDialog {
    id: root
    property LoginController controller: null
    objectName: "accountSwitchDialog"
    title: qsTr("Sign-in stopped")
    body: qsTr("If X showed the wrong account, switch accounts and try again.")
    confirmLabel: qsTr("Switch account")
    cancelLabel: qsTr("Not now")
    onFinished: result => {
        if (root.controller) root.controller.answerAccountSwitch(result === true)
    }
    // Opens each time the page's controller asks (the page loads this file the first time).
    Component.onCompleted: if (root.controller && root.controller.accountSwitchPromptVisible) root.open()
    Connections {
        target: root.controller
        function onAccountSwitchPromptVisibleChanged() {
            if (root.controller.accountSwitchPromptVisible) root.open()
        }
    }
}
