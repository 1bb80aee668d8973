import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A titled box of a content ("Who you are replying to", "My drafted reply").
CleanContainer {
    id: root
    property string title

    Layout.fillWidth: true
    padding: 16
    spacing: 10

    Text {
        objectName: "contentBoxTitle"
        Layout.fillWidth: true
        visible: root.title.length > 0
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(14, 600)
        color: AppTheme.txtPrimary
    }
}
