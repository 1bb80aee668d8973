pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The wizards' step bar: one 4 px segment per step, 6 px apart, in the accent at and below the
// current step, else in the light border colour.
Row {
    id: bar
    objectName: "wizardStepBar"
    property int count: 3
    property int current: 0
    spacing: 6
    Repeater {
        model: bar.count
        delegate: Rectangle {
            required property int index
            objectName: "wizardSegment-" + index
            readonly property bool lit: index <= bar.current
            width: (bar.width - bar.spacing * (bar.count - 1)) / bar.count
            height: 4
            radius: 2
            color: lit ? AppTheme.accent : AppTheme.bdrLight
        }
    }
}
