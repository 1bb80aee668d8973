pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A plan's steps as the detail and library read pages show them: the description, "The plan"
// with a chip per step's day and one row per step with its brief, or a line saying there are no
// steps, then whether the plan stops for anyone who replies. `card` is the controller's map
// (description, steps of day, dayLabel and brief, stopNote).
ElegantCard {
    id: root
    property var card: ({})
    readonly property var steps: root.card.steps ?? []

    objectName: "planCard"
    padding: 16
    spacing: 12

    Text {
        objectName: "planDescription"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.card.description ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }
    ElegantSectionLabel {
        Layout.fillWidth: true
        text: qsTr("The plan")
    }
    Flow {
        objectName: "planDayChips"
        Layout.fillWidth: true
        visible: root.steps.length > 0
        spacing: 8
        Repeater {
            model: root.steps
            ElegantToneChip {
                required property var modelData
                objectName: "planDayChip"
                label: modelData.dayLabel
                tone: ElegantTone.Info
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.steps.length > 0
        spacing: 12
        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
        // until their next pass, and a resize before it would reach the deleted ones.
        Column {
            id: stepsColumn
            Layout.fillWidth: true
            visible: stepsRepeater.count > 0
            spacing: 12
            Repeater {
                id: stepsRepeater
                model: root.steps
                RowLayout {
                    id: stepRow
                    required property var modelData
                    objectName: "planStep"
                    width: stepsColumn.width
                    spacing: 8
                    Text {
                        Layout.preferredWidth: 56
                        Layout.alignment: Qt.AlignTop
                        text: stepRow.modelData.dayLabel
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12, 600)
                    }
                    Text {
                        objectName: "planStepBrief"
                        Layout.fillWidth: true
                        text: stepRow.modelData.brief
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, 400)
                    }
                }
            }
        }
    }
    Text {
        objectName: "planNoSteps"
        Layout.fillWidth: true
        visible: root.steps.length === 0
        text: qsTr("This plan has no steps yet.")
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }
    Text {
        objectName: "planStopNote"
        Layout.fillWidth: true
        text: root.card.stopNote ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtTertiary
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.italic: true
    }
}
