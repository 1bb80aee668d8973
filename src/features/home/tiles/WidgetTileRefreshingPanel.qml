import QtQuick
import Morvane

// The softly pulsing panel over a refreshing tile, which takes the tile's input meanwhile. Made by
// file while the tile refreshes (WidgetTile).
Rectangle {
    objectName: "tileRefreshingOverlay"
    radius: 8
    color: AppTheme.txtSecondary
    SequentialAnimation on opacity {
        loops: Animation.Infinite
        NumberAnimation { from: 0.04; to: 0.12; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.12; to: 0.04; duration: 900; easing.type: Easing.InOutQuad }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }
}
