import QtQuick
import QtQuick.Layouts
import Morvane

// The note of the categories that reach the user even in quiet hours.
Rectangle {
    id: root
    implicitHeight: row.implicitHeight + 16
    radius: 6
    color: AppTheme.withOpacity(AppTheme.accent, 0.08)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Icon {
            name: "info"
            size: 14
            color: AppTheme.accent
        }
        Text {
            Layout.fillWidth: true
            text: "These always reach you — even when quiet hours are on, even if you turn channels off."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12, 400)
            color: AppTheme.txtSecondary
        }
    }
}
