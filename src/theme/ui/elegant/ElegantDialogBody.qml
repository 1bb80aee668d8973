import QtQuick
import QtQuick.Layouts
import Morvane

Text {
    Layout.fillWidth: true
    textFormat: Text.PlainText
    font: AppTheme.font(16, 400, 0.2)
    lineHeight: 1.55
    wrapMode: Text.Wrap
    color: AppTheme.txtSecondary
}
