import QtQuick
import QtQuick.Layouts
import Morvane

// One bullet point.
RowLayout {
    id: root
    property string text
    spacing: 8
    Rectangle {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 7
        width: 5
        height: 5
        radius: 2.5
        color: AppTheme.txtPrimary
    }
    Text {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        lineHeight: 1.4
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
    }
}
