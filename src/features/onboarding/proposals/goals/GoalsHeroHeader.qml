import QtQuick
import Morvane
import Morvane.Onboarding

// The goals page's heading and its fixed line.
Column {
    id: root
    property string title
    spacing: 8

    Text {
        objectName: "goalsTitle"
        width: root.width
        wrapMode: Text.Wrap
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(26, 700, -0.2)
        color: AppTheme.txtPrimary
    }
    Text {
        width: root.width
        wrapMode: Text.Wrap
        text: "These are based on what you told me. Pick the ones that matter to you, and add any of your own at the bottom."
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.txtSecondary
    }
}
