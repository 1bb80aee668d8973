pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The first tags as chips in a wrapping row, then "+N" for the ones not shown. No tags: nothing.
Flow {
    id: root
    property var tags: []
    property int most: 4

    objectName: "taskTagChipRow"
    visible: root.tags.length > 0
    spacing: 4

    Repeater {
        model: TaskLook.shownTags(root.tags, root.most)
        TaskTagChip {
            required property string modelData
            tag: modelData
        }
    }
    Text {
        objectName: "taskTagOverflow"
        readonly property string label: TaskLook.overflowLabel(root.tags, root.most)
        visible: label.length > 0
        topPadding: 4
        bottomPadding: 4
        leftPadding: 4
        rightPadding: 4
        text: label
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        color: AppTheme.txtTertiary
    }
}
