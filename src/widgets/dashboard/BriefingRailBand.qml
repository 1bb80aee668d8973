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
    // The rows made before the briefing's first frame (the others follow once allRows).
    property int firstRows: root.rows.length
    property bool allRows: true
    readonly property int headCount: Math.min(root.rows.length, Math.max(0, root.firstRows))

    visible: root.rows.length > 0
    spacing: 6

    component RailRow: BriefingRailRow {
        required property var modelData
        Layout.fillWidth: true
        objectName: "railRow_" + modelData.cardId
        row: modelData
        expansion: root.briefing && root.briefing.expandedId === modelData.cardId ? root.briefing.expansion : null
        tileComponent: root.tileComponent
        onTapped: root.briefing.toggleExpanded(modelData.cardId)
    }

    BriefingQuietLabel {
        Layout.bottomMargin: 4
        label: root.label
    }
    Repeater {
        model: root.rows.slice(0, root.headCount)
        delegate: RailRow {}
    }
    // The place of the rows still to come: as tall as they are (48 px rows 6 px apart, none of
    // them open yet), so that nothing moves when they come.
    Item {
        objectName: "railRowsToCome"
        readonly property int count: root.allRows ? 0 : root.rows.length - root.headCount
        visible: count > 0
        Layout.fillWidth: true
        Layout.preferredHeight: count * 48 + (count - 1) * 6
    }
    Repeater {
        model: root.allRows ? root.rows.slice(root.headCount) : []
        delegate: RailRow {}
    }
}
