import QtQuick
import Morvane

// The back-end environment of a build that does not talk to production ("LOCAL", "DEV").
RightTooltip {
    objectName: "envBadge"
    message: ShellFrameLayout.environmentBadgeTooltip()
    Rectangle {
        width: label.implicitWidth + 12
        height: label.implicitHeight + 6
        radius: 6
        color: AppTheme.withOpacity(AppTheme.accent, 0.9)
        Text {
            id: label
            objectName: "envBadgeText"
            anchors.centerIn: parent
            text: ShellFrameLayout.environmentBadge()
            textFormat: Text.PlainText
            font: AppTheme.font(10, 700, 0.8)
            color: AppTheme.white
        }
    }
}
