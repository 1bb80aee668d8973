import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One bullet point of a proposal card. Anchored rather than laid out in a row, so a wrapping
// line's height always follows the width the card gives it.
Item {
    id: root
    property string text

    implicitHeight: line.implicitHeight
    Rectangle {
        y: 7
        width: 5
        height: 5
        radius: 2.5
        color: AppTheme.txtPrimary
    }
    Text {
        id: line
        x: 13
        width: root.width - 13
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        lineHeight: 1.4
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
    }
}
