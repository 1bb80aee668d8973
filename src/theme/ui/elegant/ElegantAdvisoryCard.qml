import QtQuick
import QtQuick.Layouts
import Morvane

// A short piece of advice with a solid tone chip, bordered in the tone colour.
ElegantCard {
    id: root
    property string label
    property string body
    property int tone: ElegantTone.Info
    padding: 12
    accent: AppTheme.toneColor(root.tone)
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ElegantToneChip {
            Layout.alignment: Qt.AlignTop
            label: root.label
            tone: root.tone
            solid: true
        }
        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: root.body
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            lineHeight: AppTheme.lineHeight("bodyMedium")
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
        }
    }
}
