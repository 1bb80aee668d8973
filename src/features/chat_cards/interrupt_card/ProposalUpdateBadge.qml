pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The notice that a proposal changes a record that exists.
RowLayout {
    id: root
    property string text
    objectName: "updateBadge"
    spacing: 6
    Icon {
        Layout.alignment: Qt.AlignTop
        name: "info"
        size: 14
        color: AppTheme.infoClr
    }
    Text {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(13, 500)
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
    }
}
