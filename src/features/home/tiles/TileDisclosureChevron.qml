pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// A small chevron that turns half a turn over 180 ms while open, with a tap area of its own
// (a tap here never reaches the row or header under it).
Item {
    id: root
    property bool open: false
    property bool tappable: true
    signal tapped()
    implicitWidth: 24
    implicitHeight: 24

    Icon {
        anchors.centerIn: parent
        name: "chevronDown"
        size: 14
        color: AppTheme.txtTertiary
        rotation: root.open ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 180 } }
    }
    MouseArea {
        objectName: "chevronTapArea"
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
