import QtQuick
import Morvane
import Morvane.Onboarding

// A placeholder chat bubble while the planning chat loads: on the right 160 wide (48 clear to
// its left), on the left 260 wide (48 clear to its right); 36 high, radius 12.
Item {
    id: root
    property bool userSide: false
    implicitHeight: 36
    StrategizePulse {
        objectName: "skeletonBubble"
        x: root.userSide ? Math.max(48, root.width - width) : 0
        width: Math.min(root.userSide ? 160 : 260, Math.max(0, root.width - 48))
        height: 36
        radius: 12
    }
}
