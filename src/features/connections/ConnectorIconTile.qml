import QtQuick
import Morvane

// The small rounded tile of a connector: a glyph of the icon set, or the tinted asset
// "assets/icons/<icon>.svg", on the card background with a thin border.
Rectangle {
    id: root
    property string icon
    property bool glyph: false
    property bool compact: false
    readonly property real glyphSize: root.compact ? 18 : 20

    implicitWidth: root.compact ? 36 : 40
    implicitHeight: root.implicitWidth
    radius: 8
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrHairline

    Icon {
        anchors.centerIn: parent
        visible: root.glyph
        name: root.icon
        size: root.glyphSize
        color: AppTheme.txtPrimary
    }
    TintedImage {
        anchors.centerIn: parent
        visible: !root.glyph
        width: root.glyphSize
        height: root.glyphSize
        source: root.glyph ? "" : "qrc:/assets/icons/" + root.icon + ".svg"
        color: AppTheme.txtPrimary
    }
}
