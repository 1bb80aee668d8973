import QtQuick
import Morvane

// A glyph of the outline icon font, by the kit's icon name (see Icons).
Text {
    id: root
    property string name
    property real size: 16
    text: Icons.glyph(root.name)
    textFormat: Text.PlainText
    font.family: AppTheme.iconFontFamily
    font.pixelSize: root.size
    color: AppTheme.txtPrimary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: root.size
    height: root.size
}
