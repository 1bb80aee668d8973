import QtQuick
import Morvane

// Separates groups of panel header buttons.
Item {
    implicitWidth: 16.5
    implicitHeight: 20
    Rectangle {
        x: 8
        width: 0.5
        height: 20
        color: AppTheme.bdrNeutral
    }
}
