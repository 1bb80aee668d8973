pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// The details of an expanded stream, one line per detail from the top. The lines (maps of
// label and value) come worked out from the page's controller.
ColumnLayout {
    id: root
    property var details: []
    spacing: 0

    Repeater {
        model: root.details
        StreamDetailRow {
            required property var modelData
            Layout.fillWidth: true
            label: modelData.label
            value: modelData.value
        }
    }
}
