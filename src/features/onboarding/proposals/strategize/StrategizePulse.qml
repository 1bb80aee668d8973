import QtQuick
import Morvane
import Morvane.Onboarding

// A placeholder block in the warm surface colour whose opacity runs from 0.3 to 0.7 and back
// (1 s each way, ease in and out) while it is shown: the strategize page's shimmer bars and the
// planning chat's skeleton bubbles. The pulse stops when the block is hidden or goes.
Rectangle {
    id: root
    color: AppTheme.warmSurfaceClr
    border.width: AppTheme.isDark ? 0 : 1
    border.color: AppTheme.warmBorderSubtleClr
    SequentialAnimation on opacity {
        objectName: "pulse"
        running: root.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0.3; to: 0.7; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.7; to: 0.3; duration: 1000; easing.type: Easing.InOutQuad }
    }
}
