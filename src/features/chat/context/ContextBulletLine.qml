import QtQuick
import Morvane
import Morvane.Chat

// One line of a module section: a small dot and the wrapped text.
Item {
    id: root
    property string text
    implicitHeight: Math.max(line.implicitHeight, 12)
    implicitWidth: 200

    Rectangle {
        x: 2
        y: 7
        width: 3
        height: 3
        radius: 1.5
        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.6)
    }
    Text {
        id: line
        x: 12
        width: root.width - 12
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(12.5)
        lineHeight: 1.35
        color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.85)
    }
}
