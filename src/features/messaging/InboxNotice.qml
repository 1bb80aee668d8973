import QtQuick
import Morvane

// The messaging icon over one line: "coming soon" and "No conversations yet".
Column {
    id: notice
    property string text
    spacing: 12
    topPadding: 48
    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "messageCircle"
        size: 40
        color: AppTheme.txtTertiary
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(15)
    }
}
