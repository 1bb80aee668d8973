import QtQuick
import QtQuick.Layouts
import Morvane

Text {
    Layout.fillWidth: true
    textFormat: Text.PlainText
    font: AppTheme.font(18, 600, 0.2)
    lineHeight: 1.4
    wrapMode: Text.Wrap
    color: AppTheme.txtPrimary
}
