import QtQuick
import Morvane

// The document sheet's paper: its shadow and its rounded, hairline-edged face.
Item {
    id: paper
    BoxShadow {
        anchors.fill: parent
        radius: 8
        shadows: AppTheme.shadowThemed
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 8
        color: AppTheme.documentCanvas
        border.width: 0.5
        border.color: AppTheme.bdrHairline
    }
    // The face's inside again, square and opaque, clear of its edge and corners: the same
    // colour on the same colour, but the scene then knows what is under it is hidden and draws
    // none of it (the shadow, the round face, the panel) where the text is drawn again.
    Rectangle {
        x: 2
        y: face.radius + 2
        width: paper.width - 4
        height: paper.height - 2 * (face.radius + 2)
        color: face.color
    }
}
