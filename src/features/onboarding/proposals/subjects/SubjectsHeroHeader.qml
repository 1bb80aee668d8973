import QtQuick
import Morvane
import Morvane.Onboarding

// The subjects page's heading and its fixed line.
Column {
    id: root
    property string title
    spacing: 8

    Text {
        objectName: "subjectsTitle"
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
        text: "Pick what matters to you. For each one, we will show you what accounts you can wire up right now."
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.txtSecondary
    }
}
