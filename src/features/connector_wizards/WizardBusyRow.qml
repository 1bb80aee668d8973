import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The wizards' saving row: a centred spinner in the accent colour over a centred caption.
ColumnLayout {
    id: row
    objectName: "wizardSavingRow"
    property string text
    spacing: 8
    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        running: row.visible
        palette.dark: AppTheme.accent
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: row.text
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
}
