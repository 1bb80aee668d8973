import QtQuick
import Morvane
import Morvane.SidePanel

// Placeholder rows while the deck's versions load.
Column {
    id: root
    spacing: 4
    Repeater {
        model: 3
        delegate: Rectangle {
            width: parent ? parent.width : 0
            height: 52
            radius: 6
            color: AppTheme.shimmerBg
        }
    }
}
