import QtQuick
import Morvane

// One choice of a goal proposal's target kind or horizon: the current one drawn solid.
ElegantToneChip {
    id: chip
    property bool current: false
    signal chosen()
    tone: ElegantTone.Neutral
    solid: chip.current
    TapHandler {
        onTapped: chip.chosen()
    }
}
