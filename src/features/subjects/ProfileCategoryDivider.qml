import QtQuick
import Morvane

// A hairline and a spaced caption between the profile's groups; `muted` for the archived group.
Column {
    id: root
    property string caption
    property bool muted: false
    property real bottomGap: 0
    readonly property color captionColor: root.muted ? AppTheme.withOpacity(AppTheme.txtSecondary, 0.55) : AppTheme.accent
    spacing: 14
    Rectangle { width: root.width; height: 1; color: AppTheme.withOpacity(root.captionColor, 0.18) }
    Text {
        objectName: "profileDivider_" + root.caption
        text: root.caption
        textFormat: Text.PlainText
        font: AppTheme.font(12, 700, 1.6)
        color: root.captionColor
    }
    Item { width: 1; height: Math.max(0, root.bottomGap - root.spacing) }
}
