import QtQuick
import Morvane

// Soft box shadows behind a sibling surface of the same geometry (fill the surface's parent
// with it): `shadows` is a list of { color, x, y, blur, spread }.
Item {
    id: root
    property var shadows: []
    property real radius: 0

    ShadowPainter {
        x: -inset
        y: -inset
        width: root.width + 2 * inset
        height: root.height + 2 * inset
        shadows: root.shadows
        radius: root.radius
        visible: root.shadows.length > 0
    }
}
