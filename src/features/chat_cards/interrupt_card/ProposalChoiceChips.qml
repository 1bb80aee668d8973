pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A wrap of choice chips, the current one solid; a tap reports the chip's index.
Flow {
    id: root
    property var labels: []
    property int current: 0
    signal chosen(int index)

    spacing: 6
    Repeater {
        model: root.labels
        delegate: ElegantToneChip {
            id: chip
            required property int index
            required property string modelData
            objectName: "choiceChip_" + chip.modelData
            label: chip.modelData
            tone: ElegantTone.Neutral
            solid: chip.index === root.current
            TapHandler {
                onTapped: root.chosen(chip.index)
            }
        }
    }
}
