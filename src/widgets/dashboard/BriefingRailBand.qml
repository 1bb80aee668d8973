pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One rail of the briefing: its label and its rows; the expanded row shows its tabs under it.
ColumnLayout {
    id: root
    property string label
    property var rows: []
    property DashboardBriefingModel briefing: null
    property Component tileComponent: null

    visible: root.rows.length > 0
    spacing: 6

    BriefingQuietLabel {
        Layout.bottomMargin: 4
        label: root.label
    }
    Repeater {
        model: root.rows
        delegate: BriefingRailRow {
            required property var modelData
            Layout.fillWidth: true
            objectName: "railRow_" + modelData.cardId
            row: modelData
            expansion: root.briefing && root.briefing.expandedId === modelData.cardId ? root.briefing.expansion : null
            tileComponent: root.tileComponent
            onTapped: root.briefing.toggleExpanded(modelData.cardId)
        }
    }
}
