pragma ComponentBehavior: Bound
import QtQuick

// The details of an expanded stream, one line per detail from the top. The lines (maps of
// label and value) come worked out from the page's controller.
// A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
// next pass, and a resize before it would reach the deleted ones. Its items keep the
// whole sizes, rounded up, that the layout gave them.
Column {
    id: root
    property var details: []
    spacing: 0
    Repeater {
        model: root.details
        StreamDetailRow {
            required property var modelData
            width: root.width
            height: Math.ceil(implicitHeight)
            label: modelData.label
            value: modelData.value
        }
    }
}
