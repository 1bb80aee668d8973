pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.Home

// The top bar's "Add new widget" button and the chat sheet it opens; `widgetAdded` after the
// sheet was closed by Done or Close. The sheet (a whole chat) is made by file at the first tap,
// so that the bar, and the page that publishes this button, are made without compiling it.
ShellIconButton {
    id: root
    objectName: "addWidgetButton"
    // The sheet once made (untyped: a typed property would compile the sheet with this file).
    property var sheet: null
    // The maker of the sheet's chats, from the page's controller.
    required property ChatViewMaker chats
    // The maker of their input bars' controllers, from the page's controller too.
    required property InputBarMaker inputBars
    signal widgetAdded()
    iconName: "plus"
    tooltip: qsTr("Add new widget")
    onTapped: {
        if (!root.sheet) {
            const made = Qt.createComponent("AddWidgetChatSheet.qml").createObject(root, { chats: root.chats, inputBars: root.inputBars })
            if (!made) return
            made.widgetAdded.connect(root.widgetAdded)
            root.sheet = made
        }
        root.sheet.open()
    }
}
