pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One side of a calendar conflict; the one the assistant would keep is tinted in its tone.
Rectangle {
    id: root
    // {title, facts, highlighted, chipLabel, tone}
    property var event: ({})
    readonly property bool highlighted: !!root.event.highlighted
    readonly property color toneColor: AppTheme.toneColor(root.event.tone === undefined ? ElegantTone.Neutral : root.event.tone)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: root.highlighted ? AppTheme.withOpacity(root.toneColor, 0.08) : AppTheme.transparent

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 6
        RowLayout {
            spacing: 8
            ElegantToneChip {
                label: root.event.chipLabel || ""
                tone: root.event.tone === undefined ? ElegantTone.Neutral : root.event.tone
            }
            Text {
                objectName: "keepThisOne"
                visible: root.highlighted
                text: qsTr("I'd keep this one")
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: root.toneColor
            }
        }
        Text {
            objectName: "conflictEventTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.event.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 600)
            color: AppTheme.txtPrimary
        }
        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
        // until their next pass, and a resize before it would reach the deleted ones.
        Column {
            id: factsColumn
            Layout.fillWidth: true
            visible: factsRepeater.count > 0
            spacing: 6
            Repeater {
                id: factsRepeater
                model: root.event.facts || []
                delegate: CalendarKvRow {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }
}
