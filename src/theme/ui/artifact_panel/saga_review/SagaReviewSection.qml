pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One channel of the review: its label and row count, what all its items share (the script,
// the call flow or the voice brief), the banner of a big batch and its items.
ColumnLayout {
    id: section
    required property int index
    required property string label
    required property int count
    required property bool warning
    required property bool canary
    required property string canaryText
    required property string canaryButton
    required property bool canarySending
    required property int headerKind
    required property string script
    required property var flow
    required property var brief
    required property QtObject rows
    property SagaReviewGridArtifact artifact: null
    property SagaReviewViewController controller: null

    objectName: "sagaSection_" + section.index
    spacing: 10

    RowLayout {
        spacing: 8
        Text {
            objectName: "sagaSectionLabel_" + section.index
            text: section.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600)
            color: AppTheme.txtPrimary
        }
        ElegantToneChip {
            objectName: "sagaSectionChip_" + section.index
            label: String(section.count)
            tone: section.warning ? ElegantTone.Warning : ElegantTone.Neutral
        }
    }

    ElegantCard {
        objectName: "sagaSectionHeader_" + section.index
        Layout.fillWidth: true
        visible: section.headerKind !== SagaReviewSectionsModel.None
        padding: 14
        ColumnLayout {
            width: parent.width
            spacing: 6
            Text {
                objectName: "sagaHeaderScript_" + section.index
                Layout.fillWidth: true
                visible: section.headerKind === SagaReviewSectionsModel.Script
                text: section.controller ? section.controller.highlightedScript(section.script, AppTheme.accent) : ""
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.txtPrimary
            }
            Repeater {
                model: section.headerKind === SagaReviewSectionsModel.Flow ? section.flow : []
                delegate: ColumnLayout {
                    id: flowLine
                    required property var modelData
                    Layout.fillWidth: true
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
            Repeater {
                objectName: "sagaHeaderBrief_" + section.index
                model: section.headerKind === SagaReviewSectionsModel.Brief ? section.brief : []
                delegate: ColumnLayout {
                    id: block
                    required property var modelData
                    Layout.fillWidth: true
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
                    Repeater {
                        model: block.modelData.bullets
                        delegate: ElegantBulletRow {
                            id: guardrail
                            required property string modelData
                            Layout.fillWidth: true
                            text: guardrail.modelData
                        }
                    }
                }
            }
        }
    }

    // A big batch: send a few first.
    Rectangle {
        objectName: "sagaCanary_" + section.index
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
                objectName: "sagaCanaryButton_" + section.index
                Layout.alignment: Qt.AlignRight
                text: section.canaryButton
                textColor: AppTheme.accent
                enabled: !section.canarySending
                onClicked: if (section.controller) section.controller.releaseCanary(section.index)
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
                    width: rowColumn.width
                    artifact: section.artifact
                    controller: section.controller
                }
            }
        }
    }
}
