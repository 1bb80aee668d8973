import QtQuick
import Morvane

// The document sheet's paper: its shadow and its rounded, hairline-edged face.
Item {
    BoxShadow {
        anchors.fill: parent
        radius: 8
        shadows: AppTheme.shadowThemed
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: AppTheme.documentCanvas
        border.width: 0.5
        border.color: AppTheme.bdrHairline
    }
}
