import QtQuick
import Morvane

// A status chip coloured by its tone: a 12 % tint with tone-coloured text, or solid.
Rectangle {
    id: root
    property string label
    property int tone: ElegantTone.Neutral
    property bool solid: false
    readonly property color toneColor: AppTheme.toneColor(root.tone)

    implicitWidth: labelText.implicitWidth + 16
    implicitHeight: labelText.implicitHeight + 6
    radius: 4
    color: root.solid ? root.toneColor : AppTheme.withOpacity(root.toneColor, 0.12)
    Text {
        id: labelText
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(11, 700, 0.3)
        color: root.solid ? AppTheme.onAccent : root.toneColor
    }
}
