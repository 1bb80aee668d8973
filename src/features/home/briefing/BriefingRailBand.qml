pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// One rail of the briefing: its label and its rows; the expanded row shows its tabs under it.
// A column, not a layout: Qt 6.4's layouts keep the items they laid out until their next pass.
// The rows are remade with every new list of the dashboard's stream, and a resize between two
// frames (the shell's width animation) would reach the rows already deleted, through this
// layout or through the briefing's layout asking it for its size.
Column {
    id: root
    property string label
    property var rows: []
    property DashboardBriefingModel briefing: null
    property Component tileComponent: null
    // The rows as the view makes them: the head, the place of the rows still to come, the tail
    // (DashboardBriefingModel's needsYouHead). Without them, every row is in the head.
    property var headRows: root.rows
    property var tailRows: []
    property int rowsToCome: 0

    visible: root.rows.length > 0
    spacing: 6

    component RailRow: BriefingRailRow {
        required property var modelData
        width: root.width
        objectName: "railRow_" + modelData.cardId
        row: modelData
        expansion: root.briefing && root.briefing.expandedId === modelData.cardId ? root.briefing.expansion : null
        tileComponent: root.tileComponent
        onTapped: root.briefing.toggleExpanded(modelData.cardId)
    }

    BriefingQuietLabel {
        width: root.width
        // 4 under the text besides the spacing.
        height: implicitHeight + 4
        label: root.label
    }
    Repeater {
        model: root.headRows
        delegate: RailRow {}
    }
    // The place of the rows still to come: as tall as they are (none of them open yet), so
    // that nothing moves when they come.
    Item {
        objectName: "railRowsToCome"
        visible: root.rowsToCome > 0
        width: root.width
        height: root.briefing ? root.briefing.rowsHeight(root.rowsToCome) : 0
    }
    Repeater {
        model: root.tailRows
        delegate: RailRow {}
    }
}
