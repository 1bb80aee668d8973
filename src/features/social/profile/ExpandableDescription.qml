import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// A profile's description: three lines with an ellipsis, and "more" / "less" in the accent
// under it when it is longer than 120 characters or holds a line break. Starts collapsed.
ColumnLayout {
    id: root
    property string text
    property bool header: false
    property bool expanded: false
    readonly property bool needsToggle: SocialProfiles.needsToggle(root.text)
    spacing: 4

    Text {
        objectName: "descriptionText"
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: root.expanded ? 100000 : 3
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
        font: root.header ? AppTheme.font(14, 300) : AppTheme.bodyMedium
    }
    Text {
        objectName: "descriptionToggle"
        visible: root.needsToggle || root.expanded
        text: root.expanded ? qsTr("less") : qsTr("more")
        textFormat: Text.PlainText
        color: AppTheme.accent
        font: AppTheme.font(13, 600)
        TapHandler { onTapped: root.expanded = !root.expanded }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
