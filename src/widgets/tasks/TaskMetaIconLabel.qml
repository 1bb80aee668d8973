import QtQuick
import Morvane

// An icon and a label in one colour, for a task's meta row.
Row {
    id: root
    property string icon
    property string label
    property color tone: AppTheme.txtSecondary
    property bool emphasis: false

    spacing: 4
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.icon
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 12
        color: root.tone
    }
    Text {
        text: root.label
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.weight: root.emphasis ? Font.DemiBold : Font.Normal
        color: root.tone
    }
}
