import QtQuick
import Morvane
import Morvane.SidePanel

// One side of the deck's navigation overlay: the whole area takes taps (and lets them through
// to the page beneath), a tap runs `tapped` only while enabled; a round badge with the icon sits
// 8 in from its side, hidden while disabled.
Item {
    id: root
    property bool alignRight: false
    property string iconName
    property bool hovered: false
    signal tapped()

    Item {
        id: badge
        width: 32
        height: 32
        anchors.verticalCenter: parent.verticalCenter
        x: root.alignRight ? root.width - width - 8 : 8
        opacity: !root.enabled ? 0 : (root.hovered ? 0.9 : 0.45)
        Behavior on opacity { NumberAnimation { duration: 120 } }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: AppTheme.black
            opacity: 0.35
        }
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: 18
            color: AppTheme.white
        }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onEntered: root.hovered = true
        onExited: root.hovered = false
        onClicked: mouse => {
            if (root.enabled) root.tapped()
            mouse.accepted = false
        }
    }
}
