import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Home

// A small glyph control of a tile, at 55 % of the tertiary text colour, with a tooltip.
Item {
    id: root
    property string glyph
    property string tooltip
    signal tapped()
    implicitWidth: 24
    implicitHeight: 24
    Text {
        anchors.centerIn: parent
        text: root.glyph
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 16
        color: AppTheme.withOpacity(AppTheme.txtTertiary, mouse.containsMouse ? 0.9 : 0.55)
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    T.ToolTip.visible: root.tooltip.length > 0 && mouse.containsMouse
    T.ToolTip.delay: 400
    T.ToolTip.text: root.tooltip
}
