import QtQuick
import Morvane

// Draws one of AppTheme's box decorations (fill, border, per-corner radius, shadow list)
// behind its children.
Item {
    id: root
    property var decoration: AppTheme.cleanCardDecorationThemed({}, AppTheme.isDark)
    readonly property real radius: root.decoration.topLeftRadius

    BoxShadow {
        anchors.fill: parent
        radius: root.radius
        shadows: root.decoration.shadow
    }
    RoundedBox {
        anchors.fill: parent
        color: root.decoration.color
        borderColor: root.decoration.borderColor
        borderWidth: root.decoration.borderWidth
        topLeftRadius: root.decoration.topLeftRadius
        topRightRadius: root.decoration.topRightRadius
        bottomLeftRadius: root.decoration.bottomLeftRadius
        bottomRightRadius: root.decoration.bottomRightRadius
    }
}
