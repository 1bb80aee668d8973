import QtQuick
import QtQuick.Layouts
import Morvane

// A text with a switch at its right.
RowLayout {
    id: root
    property string label
    property bool value
    signal toggled(bool value)
    spacing: 12
    Text {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(14, 400)
        color: AppTheme.txtPrimary
    }
    ElegantSwitch {
        objectName: root.objectName + "Switch"
        value: root.value
        onToggled: v => root.toggled(v)
    }
}
