import QtQuick
import Morvane
import Morvane.Onboarding

// A provider's square: its white logo on the brand colour, a line icon on the neutral square,
// or the empty neutral square. `glyph` is the controller's map (colour, logo, icon, hasLogo).
Rectangle {
    id: root
    property var glyph: ({})
    property real size: 44
    property real frameWidth: 0
    readonly property bool hasLogo: !!root.glyph && root.glyph.hasLogo === true
    implicitWidth: root.size
    implicitHeight: root.size
    radius: 6 * root.size / 44
    color: root.hasLogo ? root.glyph.colour : AppTheme.bgSecondary
    border.width: root.frameWidth > 0 ? root.frameWidth : (root.hasLogo ? 0 : 1)
    border.color: root.frameWidth > 0 ? AppTheme.bgCard : AppTheme.bdrLight
    Image {
        objectName: "glyphLogo"
        anchors.centerIn: parent
        visible: root.hasLogo
        width: root.size / 2
        height: root.size / 2
        sourceSize.width: width
        sourceSize.height: height
        source: visible ? "qrc:/" + root.glyph.logo : ""
    }
    Icon {
        objectName: "glyphIcon"
        anchors.centerIn: parent
        visible: !root.hasLogo && !!root.glyph && !!root.glyph.icon
        name: visible ? root.glyph.icon : ""
        size: 20 * root.size / 44
        color: AppTheme.txtSecondary
    }
}
