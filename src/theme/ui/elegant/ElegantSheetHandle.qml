import QtQuick
import Morvane

// The sheets' drag handle: a 36 x 4 bar 12 px below the top edge.
Item {
    implicitHeight: 16
    implicitWidth: 36
    Rectangle {
        y: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36
        height: 4
        radius: 2
        color: AppTheme.withOpacity(AppTheme.bdrMedium, 0.5)
    }
}
