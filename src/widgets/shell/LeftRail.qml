import QtQuick
import Morvane

// The shell's 72 px first column. Its foot holds the environment badge (outside production)
// and the user's avatar; the mode icons above them come with the rail's own work.
Rectangle {
    id: root
    objectName: "leftRail"
    color: AppTheme.sidebarBackground

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.sidebarBorderColor
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        EnvBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: ShellFrameLayout.environmentBadgeShown()
        }
        UserAvatarSlot {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
