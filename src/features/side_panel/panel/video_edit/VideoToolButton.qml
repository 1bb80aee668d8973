import QtQuick
import Morvane
import Morvane.SidePanel

// A compact tool of the video editor: an 18-pixel icon, in the accent while active.
MediaIconButton {
    id: root
    property bool active: false
    property color accent: AppTheme.accent
    size: 18
    color: root.active ? root.accent : AppTheme.txtSecondary
    implicitWidth: 32
    implicitHeight: 32
}
