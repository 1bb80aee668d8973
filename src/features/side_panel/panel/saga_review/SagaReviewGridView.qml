pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The live review of a broadcast saga: placeholders until the first review arrives, the error
// with a retry while none came, then a block per channel with its items above the bar that
// sends the selection, asks for redrafts, and sends or holds the rest.
Rectangle {
    id: root
    objectName: "sagaReviewGridView"
    // Made by the panel's frame (or a test) over the SagaReviewGridArtifact and the panel that
    // holds it (the conversation it was opened from).
    required property SagaReviewViewController controller
    readonly property SagaReviewGridArtifact artifact: root.controller.artifact
    readonly property real sideMargin: root.artifact ? root.artifact.sideMargin(root.width) : 24

    color: AppTheme.documentCanvas

    Connections {
        target: root.controller
        function onChanged() {
            if (root.controller.confirming !== SagaReviewViewController.None && !confirm.visible) confirm.open()
        }
    }

    // Before the first review: placeholder blocks.
    Column {
        objectName: "sagaReviewSkeleton"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Skeleton
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12
        Rectangle { width: parent.width * 0.4; height: 18; radius: 4; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06) }
        Rectangle { width: parent.width; height: 72; radius: 8; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06) }
        Repeater {
            model: 5
            delegate: Rectangle {
                width: parent.width
                height: 44
                radius: 6
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06)
            }
        }
    }

    ColumnLayout {
        objectName: "sagaReviewError"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Error
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "warning"
            size: 28
            color: AppTheme.warningClr
        }
        Text {
            objectName: "sagaReviewErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.artifact ? root.artifact.errorText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            objectName: "sagaReviewRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Try again"
            onClicked: if (root.artifact) root.artifact.retry()
        }
    }

    Flickable {
        id: content
        objectName: "sagaReviewContent"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Content
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: root.sideMargin
            y: 16
            width: content.width - 2 * root.sideMargin
            spacing: 12
            Text {
                text: "Review before sending"
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "sagaReviewSummary"
                Layout.fillWidth: true
                text: root.artifact ? root.artifact.summaryLine : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                TextActionButton {
                    objectName: "sagaReviewSelectAll"
                    text: "Select everything ready"
                    enabled: root.artifact !== null && root.artifact.hasReadyRows
                    onClicked: root.artifact.selectAllUnflagged()
                }
                TextActionButton {
                    objectName: "sagaReviewClearSelection"
                    visible: root.artifact !== null && root.artifact.selectedCount > 0
                    text: "Clear selection"
                    onClicked: root.artifact.clearSelection()
                }
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "sagaReviewExport"
                    text: "Export"
                    iconName: "download"
                    onClicked: root.controller.exportReview()
                }
            }
            Repeater {
                model: root.artifact ? root.artifact.sections : null
                delegate: SagaReviewSection {
                    id: sectionBlock
                    required property var model
                    required property int index
                    Layout.fillWidth: true
                    sectionIndex: sectionBlock.index
                    label: sectionBlock.model.label
                    count: sectionBlock.model.count
                    warning: sectionBlock.model.warning
                    canary: sectionBlock.model.canary
                    canaryText: sectionBlock.model.canaryText
                    canaryButton: sectionBlock.model.canaryButton
                    canarySending: sectionBlock.model.canarySending
                    headerKind: sectionBlock.model.headerKind
                    script: sectionBlock.model.script
                    flow: sectionBlock.model.flow
                    brief: sectionBlock.model.brief
                    rows: sectionBlock.model.rows
                    Layout.bottomMargin: 12
                    artifact: root.artifact
                    controller: root.controller
                }
            }
        }
    }

    // The bar: the selection's actions, the progress and the bulk actions.
    Rectangle {
        id: bar
        objectName: "sagaReviewBar"
        visible: content.visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: content.visible ? barColumn.implicitHeight + 20 : 0
        color: AppTheme.bgCard
        Rectangle {
            width: parent.width
            height: 0.5
            color: AppTheme.bdrHairline
        }
        ColumnLayout {
            id: barColumn
            x: root.sideMargin
            y: 10
            width: parent.width - 2 * root.sideMargin
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                visible: root.artifact !== null && root.artifact.selectedCount > 0
                Text {
                    objectName: "sagaReviewSelectionLine"
                    Layout.fillWidth: true
                    text: root.controller.selectionLine
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: AppTheme.txtPrimary
                }
                TextActionButton {
                    objectName: "sagaReviewRework"
                    text: "Ask Ostrel to rework"
                    enabled: !root.controller.busy
                    onClicked: root.controller.toggleRework()
                }
                PrimaryButton {
                    objectName: "sagaReviewSendSelected"
                    topBar: true
                    text: root.controller.sendSelectedText
                    enabled: !root.controller.busy
                    onClicked: root.controller.sendSelected()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.artifact !== null && root.artifact.selectedCount > 0 && root.controller.reworkOpen
                ElegantTextField {
                    objectName: "sagaReviewReworkField"
                    Layout.fillWidth: true
                    hint: "What should change?"
                    text: root.controller.reworkText
                    enabled: !root.controller.busy
                    onTextEdited: value => root.controller.setReworkText(value)
                    onFieldSubmitted: root.controller.submitRework()
                }
                TextActionButton {
                    objectName: "sagaReviewReworkSend"
                    text: "Send"
                    enabled: !root.controller.busy
                    onClicked: root.controller.submitRework()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.artifact !== null && root.artifact.selectedCount > 0
                implicitHeight: 0.5
                color: AppTheme.dividerClr
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "sagaReviewProgress"
                    Layout.fillWidth: true
                    text: root.artifact ? root.artifact.progressLine : ""
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "sagaReviewHoldRest"
                    text: "Hold the rest"
                    enabled: root.controller.bulkEnabled
                    onClicked: root.controller.askHoldRest()
                }
                PrimaryButton {
                    objectName: "sagaReviewSendRest"
                    topBar: true
                    text: "Send the rest"
                    enabled: root.controller.bulkEnabled
                    onClicked: root.controller.askSendRest()
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: confirm
        objectName: "sagaReviewConfirm"
        title: root.controller.confirmTitle
        body: root.controller.confirmBody
        confirmLabel: root.controller.confirmLabel
        cancelLabel: "Cancel"
        onFinished: result => root.controller.answerConfirm(result === true)
    }
}
