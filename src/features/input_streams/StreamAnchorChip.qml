import QtQuick
import Morvane

// The subject a stream is anchored to: a small icon and "Watching: <name>", or "Anchored to a
// subject" when the stream names none, wrapping when the card is narrow.
Flow {
    id: root
    property string text
    spacing: 6

    Icon { name: "target"; size: 13; color: AppTheme.txtSecondary }
    Text {
        objectName: "anchorText"
        width: root.width > 19 ? Math.min(implicitWidth, root.width - 19) : implicitWidth
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(12, 500)
    }
}
