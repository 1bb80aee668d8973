import QtQuick
import Morvane
import Morvane.Home

// A briefing section's label: its text in upper case, small and muted.
Text {
    id: root
    property string label
    text: root.label.toUpperCase()
    textFormat: Text.PlainText
    font: AppTheme.font(11, 600, 0.8)
    color: AppTheme.txtTertiary
    elide: Text.ElideRight
}
