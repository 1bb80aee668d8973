pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A wrap of chips, one per label, all of one tone and not solid; `emptyText` in the tertiary
// colour when there are none.
ColumnLayout {
    id: root
    property var labels: []
    property int tone: ElegantTone.Neutral
    property string emptyText: "—"

    spacing: 0
    Text {
        objectName: "chipFlowEmpty"
        Layout.fillWidth: true
        visible: root.labels.length === 0
        text: root.emptyText
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtTertiary
    }
    Flow {
        Layout.fillWidth: true
        visible: root.labels.length > 0
        spacing: 6
        Repeater {
            model: root.labels
            delegate: ElegantToneChip {
                required property string modelData
                objectName: "flowChip_" + modelData
                label: modelData
                tone: root.tone
            }
        }
    }
}
