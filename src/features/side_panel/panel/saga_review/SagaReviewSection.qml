pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// One channel of the review: its label and row count, what all its items share (the script,
// the call flow or the voice brief), the banner of a big batch and its items.
ColumnLayout {
    id: section
    property int sectionIndex: 0
    property string label: ""
    property int count: 0
    property bool warning: false
    property bool canary: false
    property string canaryText: ""
    property string canaryButton: ""
    property bool canarySending: false
    property int headerKind: 0
    property string script: ""
    property var flow: []
    property var brief: []
    property QtObject rows: null
    property SagaReviewGridArtifact artifact: null
    property SagaReviewViewController controller: null

    objectName: "sagaSection_" + section.sectionIndex
    spacing: 10

    RowLayout {
        spacing: 8
        Text {
            objectName: "sagaSectionLabel_" + section.sectionIndex
            text: section.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600)
            color: AppTheme.txtPrimary
        }
        ElegantToneChip {
            objectName: "sagaSectionChip_" + section.sectionIndex
            label: String(section.count)
            tone: section.warning ? ElegantTone.Warning : ElegantTone.Neutral
        }
    }

    ElegantCard {
        objectName: "sagaSectionHeader_" + section.sectionIndex
        Layout.fillWidth: true
        visible: section.headerKind !== SagaReviewSectionsModel.None
        padding: 14
        ColumnLayout {
            width: parent.width
            spacing: 6
            Text {
                objectName: "sagaHeaderScript_" + section.sectionIndex
                Layout.fillWidth: true
                visible: section.headerKind === SagaReviewSectionsModel.Script
                text: section.controller ? section.controller.highlightedScript(section.script, AppTheme.accent) : ""
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.txtPrimary
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
            // until their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: flowColumn
                Layout.fillWidth: true
                visible: flowRepeater.count > 0
                spacing: 6
                Repeater {
                    id: flowRepeater
                    model: section.headerKind === SagaReviewSectionsModel.Flow ? section.flow : []
                    delegate: ColumnLayout {
                        id: flowLine
                        required property var modelData
                        width: flowColumn.width
                        ElegantBulletRow {
                            Layout.fillWidth: true
                            visible: flowLine.modelData.bullet
                            text: flowLine.modelData.text
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: !flowLine.modelData.bullet
                            text: flowLine.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(12)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
            // until their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: sagaHeaderBrief_Column
                Layout.fillWidth: true
                visible: sagaHeaderBrief_Repeater.count > 0
                spacing: 6
                Repeater {
                    id: sagaHeaderBrief_Repeater
                    objectName: "sagaHeaderBrief_" + section.sectionIndex
                    model: section.headerKind === SagaReviewSectionsModel.Brief ? section.brief : []
                    delegate: ColumnLayout {
                        id: block
                        required property var modelData
                        width: sagaHeaderBrief_Column.width
                        spacing: 4
                        ElegantSectionLabel { text: block.modelData.label }
                        Text {
                            Layout.fillWidth: true
                            visible: block.modelData.text.length > 0
                            text: block.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(13)
                            color: AppTheme.txtPrimary
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: bulletsColumn
                            Layout.fillWidth: true
                            visible: bulletsRepeater.count > 0
                            spacing: 4
                            Repeater {
                                id: bulletsRepeater
                                model: block.modelData.bullets
                                delegate: ElegantBulletRow {
                                    id: guardrail
                                    required property string modelData
                                    width: bulletsColumn.width
                                    text: guardrail.modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A big batch: send a few first.
    Rectangle {
        objectName: "sagaCanary_" + section.sectionIndex
        Layout.fillWidth: true
        visible: section.canary
        implicitHeight: canaryColumn.implicitHeight + 24
        radius: 8
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.accent
        ColumnLayout {
            id: canaryColumn
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: section.canaryText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                objectName: "sagaCanaryButton_" + section.sectionIndex
                Layout.alignment: Qt.AlignRight
                text: section.canaryButton
                textColor: AppTheme.accent
                enabled: !section.canarySending
                onClicked: if (section.controller) section.controller.releaseCanary(section.sectionIndex)
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rowColumn.implicitHeight
        radius: 10
        clip: true
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrLight
        Column {
            id: rowColumn
            width: parent.width
            Repeater {
                model: section.rows
                delegate: ReviewRowTile {
                    id: rowTile
                    required property var model
                    width: rowColumn.width
                    postId: rowTile.model.postId
                    target: rowTile.model.target
                    phone: rowTile.model.phone
                    subtitle: rowTile.model.subtitle
                    flags: rowTile.model.flags
                    chip: rowTile.model.chip
                    chipText: rowTile.model.chipText
                    ready: rowTile.model.ready
                    selected: rowTile.model.selected
                    odd: rowTile.model.odd
                    contentText: rowTile.model.contentText
                    variables: rowTile.model.variables
                    media: rowTile.model.media
                    hasResult: rowTile.model.hasResult
                    resultSummary: rowTile.model.resultSummary
                    transcript: rowTile.model.transcript
                    hasRecording: rowTile.model.hasRecording
                    expanded: rowTile.model.expanded
                    saving: rowTile.model.saving
                    artifact: section.artifact
                    controller: section.controller
                }
            }
        }
    }
}
