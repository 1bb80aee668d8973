import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// A labelled one-line password field whose characters show as "•".
ColumnLayout {
    id: root
    property string label
    property string note
    property string text
    signal edited(string text)
    spacing: 4
    Text {
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(13, 500)
        color: AppTheme.txtPrimary
    }
    TextField {
        objectName: root.objectName + "Input"
        Layout.fillWidth: true
        echoMode: TextInput.Password
        passwordCharacter: "•"
        color: AppTheme.txtPrimary
        text: root.text
        onTextEdited: root.edited(text)
        background: Rectangle {
            implicitHeight: 40
            radius: 6
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: AppTheme.bdrLight
        }
    }
    Text {
        visible: root.note.length > 0
        text: root.note
        textFormat: Text.PlainText
        font: AppTheme.font(12, 400)
        color: AppTheme.txtSecondary
    }
}
