import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One fact of a calendar draft: the label in an 88 px column, the value wrapping beside it.
RowLayout {
    id: root
    property string label
    property string value

    Layout.fillWidth: true
    spacing: 0
    Text {
        Layout.preferredWidth: 88
        Layout.alignment: Qt.AlignTop
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    Text {
        objectName: "calendarKvValue"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.txtPrimary
    }
}
