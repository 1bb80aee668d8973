pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The top bar's "Add new widget" button and the chat sheet it opens; `widgetAdded` after the
// sheet was closed by Done or Close.
ShellIconButton {
    id: root
    objectName: "addWidgetButton"
    signal widgetAdded()
    iconName: "plus"
    tooltip: qsTr("Add new widget")
    onTapped: sheet.open()

    AddWidgetChatSheet {
        id: sheet
        onWidgetAdded: root.widgetAdded()
    }
}
