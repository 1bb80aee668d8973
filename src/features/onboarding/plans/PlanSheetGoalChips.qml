pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// Goal names as quiet chips (a plan sheet's goals, a pillar row's goals); hidden when none.
Flow {
    id: root
    property var names: []
    Layout.fillWidth: true
    visible: root.names.length > 0
    spacing: 4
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
