pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Shell

// The shell's 72 px first column: the mode icons (dashboard and conversation at the top;
// setup, command centre and settings above the foot), then the environment badge (outside
// production) and the user's avatar. The selected icon follows the route.
Rectangle {
    id: root
    objectName: "leftRail"
    // The signed-in user at the rail's foot.
    required property UserAvatarModel avatar
    property string location: RouterBridge.currentLocation
    readonly property var entries: ShellNav.railEntries(root.location)
    readonly property color accent: AppTheme.accent
    color: AppTheme.sidebarBackground

    component RailIcon: RightTooltip {
        id: icon
        required property var entry
        objectName: "railIcon_" + icon.entry.mode
        message: icon.entry.label
        width: 32
        height: 32
        Rectangle {
            width: 32
            height: 32
            radius: 6
            color: icon.entry.selected ? AppTheme.withOpacity(root.accent, 0.14)
                                       : iconHover.hovered ? AppTheme.bgCard : AppTheme.transparent
            Text {
                anchors.centerIn: parent
                text: ShellNav.glyphFor(icon.entry.icon)
                font.family: AppTheme.iconFontFamily
                font.pixelSize: icon.entry.large ? 28 : 20
                color: !icon.entry.large && icon.entry.selected ? root.accent : AppTheme.txtPrimary
            }
            HoverHandler { id: iconHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: ShellNav.go(icon.entry.route) }
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.sidebarBorderColor
    }
    Column {
        y: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: root.entries.filter(e => !e.bottom)
            delegate: RailIcon {
                required property var modelData
                entry: modelData
            }
        }
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: root.entries.filter(e => e.bottom)
            delegate: RailIcon {
                required property var modelData
                entry: modelData
            }
        }
        EnvBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: ShellFrameLayout.environmentBadgeShown()
        }
        UserAvatarSlot {
            anchors.horizontalCenter: parent.horizontalCenter
            avatar: root.avatar
        }
    }
}
