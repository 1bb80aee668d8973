pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One field of a proposal card: the caption in capitals, an optional help line, the field's
// content and, when set, an error line under it.
ColumnLayout {
    id: root
    property string fieldKey
    property string label
    property string helpLine
    property string errorText
    default property alias content: holder.data

    objectName: "proposalField_" + root.fieldKey
    spacing: 0
    Text {
        Layout.fillWidth: true
        text: root.label.toUpperCase()
        textFormat: Text.PlainText
        font: AppTheme.font(11, 500, 0.9)
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: root.helpLine.length > 0
        text: root.helpLine
        textFormat: Text.PlainText
        font: AppTheme.font(12)
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.7)
        wrapMode: Text.Wrap
    }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 0
    }
    RowLayout {
        objectName: "fieldError"
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: root.errorText.length > 0
        spacing: 6
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 6
            width: 4
            height: 4
            radius: 2
            color: AppTheme.toneColor(ElegantTone.Critical)
        }
        Text {
            Layout.fillWidth: true
            text: root.errorText
            textFormat: Text.PlainText
            font: AppTheme.font(12)
            color: AppTheme.toneColor(ElegantTone.Critical)
            wrapMode: Text.Wrap
        }
    }
}
