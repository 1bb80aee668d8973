pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Six rows of a circle beside a short and a full-width bar, while conversations load.
Column {
    spacing: 16
    Repeater {
        model: 6
        Row {
            id: skeletonRow
            required property int index
            width: parent ? parent.width : 0
            spacing: 12
            Rectangle { width: 44; height: 44; radius: 22; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
            Column {
                width: skeletonRow.width - 56
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Rectangle { width: parent.width * 0.35; height: 12; radius: 4; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
                Rectangle { width: parent.width; height: 10; radius: 4; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
            }
        }
    }
}
