import QtQuick
import Morvane

// The download's bar: a 4 px track with the accent fill at the fraction's width.
Rectangle {
    id: root
    property real fraction: 0
    implicitHeight: 4
    radius: 2
    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.15)
    Rectangle {
        objectName: "downloadFill"
        height: parent.height
        radius: 2
        width: Math.max(0, Math.min(1, root.fraction)) * root.width
        Behavior on width { NumberAnimation { duration: 100 } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.accent }
            GradientStop { position: 1; color: AppTheme.accentDeep }
        }
    }
}
