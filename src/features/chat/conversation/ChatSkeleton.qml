pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// Three placeholder bubbles that alternate like the user's and the assistant's rows.
Item {
    id: root
    objectName: "chatSkeleton"
    property real maxContentWidth: 0
    Column {
        x: (root.width - width) / 2
        y: 16
        width: root.maxContentWidth > 0 ? Math.min(root.width - 32, root.maxContentWidth) : root.width - 32
        spacing: 16
        SkeletonBubble { user: true }
        SkeletonBubble { user: false }
        SkeletonBubble { user: true }
    }

    component SkeletonBubble: Item {
        id: bar
        property bool user
        width: parent ? parent.width : 0
        height: 60
        Rectangle {
            x: bar.user ? 60 : 0
            width: bar.width - 60 - (bar.user ? 16 : 0)
            height: 60
            radius: 18
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(AppTheme.txtSecondary.r, AppTheme.txtSecondary.g, AppTheme.txtSecondary.b, 0.10) }
                GradientStop { position: 0.5; color: Qt.rgba(AppTheme.txtSecondary.r, AppTheme.txtSecondary.g, AppTheme.txtSecondary.b, 0.05) }
                GradientStop { position: 1; color: Qt.rgba(AppTheme.txtSecondary.r, AppTheme.txtSecondary.g, AppTheme.txtSecondary.b, 0.10) }
            }
        }
    }
}
