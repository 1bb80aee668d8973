import QtQuick
import QtQuick.Layouts
import Morvane

// The mentions page with no mentions today.
ElegantCard {
    padding: 12
    ElegantSectionLabel { text: "Nothing here yet" }
    Text {
        Layout.topMargin: 8
        Layout.fillWidth: true
        text: "No mentions so far today."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        lineHeight: 1.55
        color: AppTheme.txtSecondary
    }
}
