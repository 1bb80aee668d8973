pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// One item of a broadcast saga: its check box, to whom it goes, a hint of its content, its
// flags, its status and, once sent, its outcome; the chevron opens the full draft with its
// variables, "Hold this one", "Save changes", its media and what happened.
Rectangle {
    id: tile
    property string postId: ""
    property string target: ""
    property string phone: ""
    property string subtitle: ""
    property var flags: []
    property int chip: 0
    property string chipText: ""
    property bool ready: false
    property bool selected: false
    property bool odd: false
    property string contentText: ""
    property var variables: []
    property var media: []
    property bool hasResult: false
    property string resultSummary: ""
    property string transcript: ""
    property bool hasRecording: false
    property bool expanded: false
    property bool saving: false
    property SagaReviewGridArtifact artifact: null
    property SagaReviewViewController controller: null

    function chipTone(chip: int): int {
        if (chip === SagaReviewRowsModel.Sending) return ElegantTone.Info
        if (chip === SagaReviewRowsModel.Done) return ElegantTone.Success
        if (chip === SagaReviewRowsModel.Failed) return ElegantTone.Critical
        return ElegantTone.Neutral
    }

    objectName: "sagaReviewRow_" + tile.postId
    implicitHeight: tileColumn.implicitHeight
    color: tile.odd ? AppTheme.withOpacity(AppTheme.accent, 0.03) : AppTheme.transparent

    Column {
        id: tileColumn
        width: parent.width

        RowLayout {
            width: parent.width
            spacing: 10

            // The check box: only a ready row can be picked.
            Rectangle {
                id: check
                objectName: "sagaRowCheck_" + tile.postId
                readonly property bool checked: tile.selected
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 14
                Layout.leftMargin: 14
                enabled: tile.ready
                implicitWidth: 18
                implicitHeight: 18
                radius: 4
                color: !tile.ready ? AppTheme.transparent : tile.selected ? AppTheme.accent : AppTheme.transparent
                border.width: 1.5
                border.color: !tile.ready ? AppTheme.bdrLight : tile.selected ? AppTheme.accent : AppTheme.txtSecondary
                Behavior on color { ColorAnimation { duration: 120 } }
                Behavior on border.color { ColorAnimation { duration: 120 } }
                Icon {
                    anchors.centerIn: parent
                    visible: tile.selected && tile.ready
                    name: "check"
                    size: 12
                    color: AppTheme.onAccent
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    enabled: tile.ready
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (tile.artifact) tile.artifact.toggleSelected(tile.postId)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    TextMetrics {
                        id: targetMetrics
                        text: tile.target
                        font: AppTheme.font(13, 600)
                    }
                    Text {
                        objectName: "sagaRowTarget_" + tile.postId
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(targetMetrics.advanceWidth) + 1
                        text: tile.target
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(13, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        visible: tile.phone.length > 0
                        Layout.fillWidth: true
                        Layout.minimumWidth: Math.min(implicitWidth, 60)
                        text: tile.phone
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                }
                Text {
                    objectName: "sagaRowSubtitle_" + tile.postId
                    Layout.fillWidth: true
                    visible: tile.subtitle.length > 0
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: AppTheme.font(12)
                    color: AppTheme.txtSecondary
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                // until their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: flagsColumn
                    Layout.fillWidth: true
                    visible: flagsRepeater.count > 0
                    spacing: 3
                    Repeater {
                        id: flagsRepeater
                        model: tile.flags
                        delegate: Text {
                            id: flagLine
                            required property string modelData
                            width: flagsColumn.width
                            text: flagLine.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(12)
                            color: AppTheme.criticalRed
                        }
                    }
                }
                RowLayout {
                    id: resultLine
                    // A failed item's outcome is the reason it failed, not a success.
                    readonly property bool failed: tile.chip === SagaReviewRowsModel.Failed
                    visible: tile.hasResult
                    spacing: 4
                    Icon {
                        name: resultLine.failed ? "circleX" : "circleCheck"
                        size: 12
                        color: resultLine.failed ? AppTheme.criticalRed : AppTheme.successClr
                    }
                    Text {
                        objectName: "sagaRowResult_" + tile.postId
                        text: tile.resultSummary
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 500)
                        color: resultLine.failed ? AppTheme.criticalRed : AppTheme.successClr
                    }
                }
            }

            ElegantToneChip {
                objectName: "sagaRowChip_" + tile.postId
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 12
                visible: tile.chip !== SagaReviewRowsModel.None
                label: tile.chipText
                tone: tile.chipTone(tile.chip)
            }

            Item {
                objectName: "sagaRowExpand_" + tile.postId
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                Layout.rightMargin: 8
                implicitWidth: 28
                implicitHeight: 28
                Icon {
                    anchors.centerIn: parent
                    name: tile.expanded ? "chevronUp" : "chevronDown"
                    size: 16
                    color: AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (tile.artifact) tile.artifact.toggleExpanded(tile.postId)
                }
            }
        }

        // The detail, lined up with the main column.
        Rectangle {
            objectName: "sagaRowDetail_" + tile.postId
            visible: tile.expanded
            width: parent.width
            height: visible ? detail.implicitHeight + 24 : 0
            color: AppTheme.withOpacity(AppTheme.accent, 0.025)
            ColumnLayout {
                id: detail
                x: 42
                y: 12
                width: parent.width - 42 - 16
                spacing: 10
                Text {
                    Layout.fillWidth: true
                    visible: tile.contentText.length > 0
                    text: tile.contentText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtPrimary
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                // until their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: variablesColumn
                    Layout.fillWidth: true
                    visible: variablesRepeater.count > 0
                    spacing: 10
                    Repeater {
                        id: variablesRepeater
                        model: tile.variables
                        delegate: ElegantTextField {
                            id: field
                            required property var modelData
                            objectName: "sagaRowField_" + tile.postId + "_" + field.modelData.name
                            width: variablesColumn.width
                            label: field.modelData.name
                            text: field.modelData.text
                            enabled: tile.ready
                            readOnly: !tile.ready
                            onTextEdited: value => {
                                if (tile.artifact) tile.artifact.setVariableText(tile.postId, field.modelData.name, value)
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: tile.ready && tile.variables.length > 0
                    Item { Layout.fillWidth: true }
                    TextActionButton {
                        objectName: "sagaRowHold_" + tile.postId
                        text: "Hold this one"
                        enabled: !tile.saving
                        onClicked: if (tile.controller) tile.controller.holdRow(tile.postId)
                    }
                    TextActionButton {
                        objectName: "sagaRowSave_" + tile.postId
                        text: tile.saving ? "Saving…" : "Save changes"
                        enabled: !tile.saving
                        onClicked: if (tile.controller) tile.controller.saveRow(tile.postId)
                    }
                }
                Row {
                    visible: tile.media.length > 0
                    spacing: 8
                    Repeater {
                        model: tile.media
                        delegate: Rectangle {
                            id: square
                            required property var modelData
                            required property int index
                            readonly property int kind: square.modelData.kind
                            objectName: "sagaRowMedia_" + tile.postId + "_" + square.index
                            width: 64
                            height: 64
                            radius: 6
                            clip: true
                            color: AppTheme.bgSecondary
                            Image {
                                anchors.fill: parent
                                visible: square.kind === SagaReviewRowsModel.Picture
                                source: square.kind === SagaReviewRowsModel.Picture ? square.modelData.pictureUrl : ""
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 8
                                visible: square.kind !== SagaReviewRowsModel.Picture
                                spacing: 2
                                Icon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: square.kind === SagaReviewRowsModel.Document ? "fileText"
                                        : square.kind === SagaReviewRowsModel.Video ? "video" : "file"
                                    size: 22
                                    color: AppTheme.txtSecondary
                                }
                                Text {
                                    width: parent.width
                                    visible: square.kind === SagaReviewRowsModel.Document && square.modelData.name.length > 0
                                    horizontalAlignment: Text.AlignHCenter
                                    text: square.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: AppTheme.font(9)
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: tile.hasResult
                    spacing: 4
                    ElegantSectionLabel { text: "What happened" }
                    Text {
                        objectName: "sagaRowTranscript_" + tile.postId
                        Layout.fillWidth: true
                        visible: tile.transcript.length > 0
                        text: tile.transcript
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        font: AppTheme.font(12)
                        color: AppTheme.txtSecondary
                    }
                    RowLayout {
                        visible: tile.hasRecording
                        spacing: 4
                        Icon {
                            name: "mic"
                            size: 12
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            text: "Recording available"
                            textFormat: Text.PlainText
                            font: AppTheme.font(12)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
        }
    }
}
