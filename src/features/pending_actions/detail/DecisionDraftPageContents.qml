// The refine question's field is a component that the kit's dialog instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The decision draft, paused automatic action and generic proposal contents of the detail
// page. The decision draft's card model is the controller's and so survives the page's reloads.
Flickable {
    id: root
    property PendingActionDetailController controller: null
    readonly property int form: root.controller ? root.controller.decisionForm : PendingActionDetailController.Draft
    readonly property bool processed: root.controller ? root.controller.processed : false
    readonly property bool isDraft: root.form === PendingActionDetailController.Draft
    property string refineText

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 16 + 140
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // The contents' model, kept by the page's controller.
    readonly property DecisionDraftContent content: root.controller ? root.controller.decisionContent : null

    ColumnLayout {
        id: column
        y: 16
        width: Math.min(root.width - 32, 760)
        x: (root.width - width) / 2
        spacing: 16

        DecisionDraftDetail {
            objectName: "decisionDraftCard"
            visible: root.isDraft
            Layout.fillWidth: true
            model: root.content.detail
        }
        PendingActionHeaderCard {
            objectName: "contentHeader"
            visible: !root.isDraft
            title: root.form === PendingActionDetailController.AgentInterrupt ? qsTr("Approval needed") : qsTr("Action")
            iconName: root.form === PendingActionDetailController.AgentInterrupt ? "circleStop" : "sparkles"
            status: root.controller ? root.controller.status : ""
        }
        CleanContainer {
            objectName: "agentInterruptBox"
            visible: root.form === PendingActionDetailController.AgentInterrupt
            Layout.fillWidth: true
            padding: 16
            spacing: 8
            ElegantSectionLabel { text: qsTr("What I paused") }
            Text {
                objectName: "agentSummary"
                Layout.fillWidth: true
                text: root.content.agentSummary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
        }
        CleanContainer {
            objectName: "genericBox"
            visible: root.form === PendingActionDetailController.Generic
            Layout.fillWidth: true
            padding: 16
            spacing: 8
            ElegantSectionLabel { text: qsTr("What I am proposing") }
            Text {
                objectName: "genericReason"
                visible: root.content.genericReason.length > 0
                Layout.fillWidth: true
                text: root.content.genericReason
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: payloadText.implicitHeight + 24
                radius: 8
                color: AppTheme.bgCard
                border.width: 1
                border.color: AppTheme.bdrLight
                Text {
                    id: payloadText
                    objectName: "genericPayload"
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: root.content.genericPayloadText
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: AppTheme.txtPrimary
                }
            }
        }
        PendingActionDecisionRow {
            objectName: "contentDecisionRow"
            visible: !root.isDraft && !root.processed
            busy: root.controller ? root.controller.isSubmitting : false
            onApproveClicked: root.controller.approveGeneralized()
            onDeclineClicked: root.controller.showRejectDialogGeneralized()
        }
        PendingActionProcessedCard {
            objectName: "contentProcessedCard"
            visible: root.processed
            outcome: root.controller ? root.controller.outcome : PendingOutcome.None
            text: root.controller ? root.controller.processedText : ""
        }
    }

    // "What should I change?": the guidance is asked for; the controller says it cannot be sent yet.
    // The field is made afresh for every question (bodyWidget is set on opening, cleared on the
    // answer), so no guidance outlives its dialog.
    Component {
        id: refineField
        ElegantTextField {
            objectName: "refineField"
            hint: qsTr("e.g. shorter; lead with the question; pick a softer tone")
            minLines: 3
            maxLines: 6
            autofocus: true
            onTextEdited: text => root.refineText = text
        }
    }
    ElegantConfirmDialog {
        id: refinePrompt
        objectName: "refineDialog"
        title: qsTr("What should I change?")
        confirmLabel: qsTr("Send")
        cancelLabel: qsTr("Cancel")
        onFinished: result => {
            if (root.controller) root.controller.answerDecisionDraftRefine(result === true, root.refineText)
            root.refineText = ""
            refinePrompt.bodyWidget = null
        }
    }
    Connections {
        target: root.content.detail
        function onRefineRequested() {
            root.refineText = ""
            refinePrompt.bodyWidget = refineField
            refinePrompt.open()
        }
    }
}
