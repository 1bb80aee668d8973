import QtQuick
import Morvane
import Morvane.Chat

// The left rail of a timeline row: the row's icon and, when a row follows, the connector to it.
Column {
    id: root
    property string glyph: "\ue154"
    property bool hasNext: false
    property real rowHeight: 16
    width: 16

    Text {
        width: 16
        height: 16
        text: root.glyph
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Qt.rgba(AppTheme.warmTextMutedClr.r, AppTheme.warmTextMutedClr.g, AppTheme.warmTextMutedClr.b, 0.45)
    }
    Rectangle {
        visible: root.hasNext
        x: 7.5
        width: 1
        height: Math.max(8, root.rowHeight - 16)
        color: Qt.rgba(AppTheme.warmBorderSubtleClr.r, AppTheme.warmBorderSubtleClr.g, AppTheme.warmBorderSubtleClr.b, 0.5)
    }
}
