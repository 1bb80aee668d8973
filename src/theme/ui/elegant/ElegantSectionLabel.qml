import QtQuick
import Morvane

// The heading of a small section.
Text {
    textFormat: Text.PlainText
    font: AppTheme.sectionLabel
    lineHeight: AppTheme.lineHeight("sectionLabel")
    color: AppTheme.txtPrimary
    elide: Text.ElideRight
}
