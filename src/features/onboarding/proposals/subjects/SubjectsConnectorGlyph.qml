import QtQuick
import Morvane
import Morvane.Onboarding

// A connector's 32 x 32 tile: its white mark on the brand colour, or a line-icon glyph on a
// neutral tile (the generic glyph for a slug the table does not know).
Rectangle {
    id: root
    property string asset
    property color brandColour: AppTheme.transparent
    property string glyph
    readonly property bool branded: root.asset.length > 0

    implicitWidth: 32
    implicitHeight: 32
    radius: 8
    color: root.branded ? root.brandColour : AppTheme.bgSecondary
    border.width: root.branded ? 0 : 1
    border.color: AppTheme.bdrLight

    Image {
        anchors.centerIn: parent
        visible: root.branded
        width: 16
        height: 16
        sourceSize.width: 16
        sourceSize.height: 16
        source: root.branded ? "qrc:/" + root.asset : ""
    }
    Text {
        anchors.centerIn: parent
        visible: !root.branded
        text: root.glyph
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 16
        color: AppTheme.txtSecondary
    }
}
