import QtQuick
import Morvane
import Morvane.Home

// The tile's icon: the widget's glyph in its accent colour on the accent tint.
Rectangle {
    id: root
    property string glyph
    property color widgetColor
    implicitWidth: 40
    implicitHeight: 40
    radius: 10
    color: AppTheme.accentBgTint(root.widgetColor, AppTheme.isDark)
    Text {
        anchors.centerIn: parent
        text: root.glyph
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 24
        color: AppTheme.accentText(root.widgetColor, AppTheme.isDark)
    }
}
