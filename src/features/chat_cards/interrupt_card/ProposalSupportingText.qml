import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A lighter, explanatory value of a proposal card.
Text {
    property string value
    text: value.trim()
    textFormat: Text.PlainText
    font: AppTheme.bodyMedium
    lineHeight: 1.4
    color: AppTheme.txtSecondary
    wrapMode: Text.Wrap
}
