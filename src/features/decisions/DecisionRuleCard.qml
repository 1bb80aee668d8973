pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One rule of the decisions list: a status dot, the condition with its status note and the
// facts line (SOURCE, IMPORTANCE when there is one, WHAT I'LL DO) in the header; the responses
// in the body. Rows the filters hide keep their place, unseen.
Item {
    id: root
    property string ruleId
    property string condition
    property bool active: true
    property string statusNote
    property string scopeLabel
    property string importanceLabel
    property bool importanceCritical: false
    property string actionLabel
    property var responses: []
    property bool shown: true
    property bool canEdit: false
    signal openRequested(string ruleId)
    signal removeRequested(string ruleId, int index)

    objectName: "rule_" + root.ruleId
    visible: root.shown
    implicitHeight: root.shown ? accordion.implicitHeight : 0
    height: implicitHeight

    // A caption and its value; the value is cut with an ellipsis where it would pass the end of
    // the line (`room`: the width left from the fact's place to the line's end).
    component Fact: Row {
        id: fact
        property string caption
        property string value
        property color valueColor: AppTheme.txtPrimary
        property int valueWeight: 500
        property real room: Infinity
        spacing: 0
        Text {
            id: captionText
            text: fact.caption + "  "
            color: AppTheme.txtTertiary
            font: AppTheme.font(11, 600, 0.6)
        }
        Text {
            objectName: "factValue"
            width: Math.min(implicitWidth, Math.max(0, fact.room - captionText.implicitWidth))
            text: fact.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: fact.valueColor
            font: AppTheme.font(12, fact.valueWeight)
        }
    }

    ElegantAccordion {
        id: accordion
        objectName: "ruleAccordion"
        width: root.width
        header: ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: root.active ? AppTheme.successClr : AppTheme.warningClr
                }
                Text {
                    objectName: "ruleCondition"
                    Layout.fillWidth: true
                    text: root.condition
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 600)
                }
                Text {
                    objectName: "ruleStatusNote"
                    visible: root.statusNote.length > 0
                    text: root.statusNote
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(12, 400)
                }
            }
            Row {
                id: factsLine
                objectName: "factsLine"
                Layout.fillWidth: true
                clip: true
                spacing: 16
                Fact {
                    id: sourceFact
                    room: factsLine.width - sourceFact.x
                    caption: qsTr("SOURCE")
                    value: root.scopeLabel
                }
                Fact {
                    id: importanceFact
                    room: factsLine.width - importanceFact.x
                    visible: root.importanceLabel.length > 0
                    caption: qsTr("IMPORTANCE")
                    value: root.importanceLabel
                    valueColor: root.importanceCritical ? AppTheme.accent : AppTheme.txtPrimary
                    valueWeight: root.importanceCritical ? 700 : 500
                }
                Fact {
                    id: actionFact
                    room: factsLine.width - actionFact.x
                    caption: qsTr("WHAT I'LL DO")
                    value: root.actionLabel
                }
            }
        }
        trailing: ShellIconButton {
            objectName: "editRuleButton"
            visible: root.canEdit
            width: 32
            height: 32
            iconName: "pencil"
            tooltip: qsTr("Edit this rule")
            onTapped: root.openRequested(root.ruleId)
        }

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 0
            ColumnLayout {
                visible: root.responses.length === 0
                spacing: 8
                Text {
                    objectName: "noResponses"
                    text: qsTr("No responses attached yet")
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    visible: root.canEdit
                    text: qsTr("Add a response")
                    onClicked: root.openRequested(root.ruleId)
                }
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: responsesColumn
                Layout.fillWidth: true
                visible: responsesRepeater.count > 0
                spacing: 0
                Repeater {
                    id: responsesRepeater
                    model: root.responses
                    ColumnLayout {
                        id: responseItem
                        required property var modelData
                        required property int index
                        width: responsesColumn.width
                        height: Math.ceil(implicitHeight)
                        spacing: 0
                        ActionRow {
                            Layout.fillWidth: true
                            prose: responseItem.modelData.prose
                            relevance: responseItem.modelData.relevance
                            canEdit: root.canEdit
                            onEditRequested: root.openRequested(root.ruleId)
                            onRemoveRequested: root.removeRequested(root.ruleId, responseItem.index)
                        }
                        Rectangle {
                            visible: responseItem.index < root.responses.length - 1
                            Layout.fillWidth: true
                            height: 1
                            color: AppTheme.dividerClr
                        }
                    }
                }
            }
        }
    }
}
