import QtQuick
import Morvane
import Morvane.Onboarding

// A proposal page's heading: the title and, 4 px below, its line, left-aligned.
Column {
    id: root
    property string title
    property string line
    spacing: 4

    Text {
        objectName: "heroTitle"
        width: root.width
        wrapMode: Text.Wrap
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(20, 600, 0)
        color: AppTheme.txtPrimary
    }
    Text {
        objectName: "heroLine"
        width: root.width
        wrapMode: Text.Wrap
        text: root.line
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
}
