pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// "For:" and one neutral chip per goal name, wrapping; nothing without names.
Flow {
    id: root
    property var names: []
    visible: root.names.length > 0
    spacing: 6
    Text {
        height: 22
        verticalAlignment: Text.AlignVCenter
        text: "For:"
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500, 0)
        color: AppTheme.txtMuted
    }
    Repeater {
        model: root.names
        delegate: ElegantToneChip {
            required property string modelData
            objectName: "goalChip"
            label: modelData
            tone: ElegantTone.Neutral
        }
    }
}
