import QtQuick
import Morvane

// The wizards' type: "heading" (20 semi-bold), "paragraph" (16, secondary), "label" (14
// semi-bold), "caption" (14 light, secondary).
Text {
    id: label
    property string role: "paragraph"
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font: label.role === "heading" ? AppTheme.font(20, 600, 0)
        : label.role === "label" ? AppTheme.font(14, 600, 0)
        : label.role === "caption" ? AppTheme.font(14, 300, 0)
        : AppTheme.font(16, 400, 0)
    color: label.role === "heading" || label.role === "label" ? AppTheme.txtPrimary : AppTheme.txtSecondary
}
