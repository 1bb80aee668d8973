import QtQuick
import QtQuick.Layouts
import Morvane

// A metric and what it counts.
ElegantCard {
    id: root
    property string value
    property string label
    property int tone: ElegantTone.Neutral
    padding: 0
    Item {
        Layout.fillWidth: true
        implicitWidth: col.implicitWidth + 32
        implicitHeight: col.implicitHeight + 24
        Column {
            id: col
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 6
            Text {
                width: parent.width
                text: root.value
                textFormat: Text.PlainText
                font: AppTheme.font(28, 700)
                lineHeight: 1.0
                color: AppTheme.txtPrimary
            }
            Text {
                width: parent.width
                text: root.label
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                lineHeight: 1.2
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
            }
        }
    }
}
