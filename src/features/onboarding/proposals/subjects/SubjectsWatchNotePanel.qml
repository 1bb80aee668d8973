import QtQuick
import Morvane
import Morvane.Onboarding

// The watch note of an opened card without connectors, under a thin rule.
Column {
    id: root
    property string note
    spacing: 10
    topPadding: 0
    bottomPadding: 12

    Rectangle {
        width: root.width
        height: 1
        color: AppTheme.bdrHairline
    }
    Text {
        objectName: "watchNote"
        width: root.width
        wrapMode: Text.Wrap
        text: root.note
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }
}
