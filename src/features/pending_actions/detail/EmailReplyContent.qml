pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A drafted answer to an e-mail: the sender and the incoming message, why the assistant drafted
// it, and the reply to edit and send, or, once sent, what went out.
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property EmailReplySection email: root.controller ? root.controller.email : null
    readonly property bool processed: !!root.email && root.email.processed
    readonly property bool busy: root.controller ? root.controller.isSubmitting : false

    PendingActionHeaderCard {
        objectName: "emailHeader"
        title: root.email ? root.email.title : ""
        iconName: "mail"
        subtitle: root.email ? root.email.platform : ""
        status: root.email ? root.email.status : ""
    }
    ElegantCard {
        objectName: "emailSenderCard"
        Layout.fillWidth: true
        padding: 16
        spacing: 6
        Text {
            objectName: "emailSenderLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.email ? root.email.senderLine : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.email ? root.email.senderTitle : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.email ? root.email.fromAddress : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
        RowLayout {
            visible: !!root.email && root.email.receivedText.length > 0
            spacing: 6
            Icon { name: "clock"; size: 14; color: AppTheme.txtTertiary }
            Text {
                objectName: "emailReceived"
                text: root.email ? root.email.receivedText : ""
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }
        }
        BorderedText {
            objectName: "emailSnippet"
            visible: text.length > 0
            text: root.email ? root.email.snippet : ""
        }
        Text {
            objectName: "emailThreadLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.email ? root.email.threadLine : ""
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
    }
    ElegantCard {
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        ElegantSectionLabel { text: qsTr("What I am seeing") }
        Text {
            objectName: "emailReasoning"
            Layout.fillWidth: true
            text: root.email ? root.email.reasoning : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: root.email && root.email.reasoningIsFallback ? AppTheme.txtTertiary : AppTheme.txtPrimary
        }
        Flow {
            Layout.fillWidth: true
            visible: !!root.email && (root.email.classificationLabel.length > 0 || root.email.confidenceLabel.length > 0)
            spacing: 6
            ElegantToneChip {
                objectName: "emailClassificationChip"
                visible: label.length > 0
                label: root.email ? root.email.classificationLabel : ""
                tone: ElegantTone.Info
            }
            ElegantToneChip {
                objectName: "emailConfidenceChip"
                visible: label.length > 0
                label: root.email ? root.email.confidenceLabel : ""
                tone: ElegantTone.Neutral
            }
        }
    }
    ElegantCard {
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        ElegantSectionLabel { text: qsTr("What I would do next") }
        Text {
            Layout.fillWidth: true
            text: root.email && root.email.showsSentReply ? qsTr("I sent this reply")
                                                          : qsTr("Here's the reply I drafted — edit anything you'd like to change.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        BorderedText {
            objectName: "emailSentText"
            visible: !!root.email && root.email.showsSentReply
            text: root.email ? root.email.responseText : ""
        }
        Text {
            objectName: "emailSentLine"
            visible: !!root.email && root.email.showsSentReply && text.length > 0
            text: root.email ? root.email.sentLine : ""
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.txtTertiary
        }
        ElegantTextField {
            objectName: "emailEditor"
            Layout.fillWidth: true
            visible: !root.email || !root.email.showsSentReply
            hint: qsTr("Your reply")
            minLines: 6
            maxLines: 16
            enabled: !root.busy
            text: root.controller ? root.controller.emailDraft : ""
            onTextEdited: text => root.controller.emailDraft = text
        }
    }
    PendingActionDecisionRow {
        objectName: "emailDecisionRow"
        visible: !root.processed
        declineLabel: qsTr("Skip")
        approveLabel: qsTr("Send reply")
        busy: root.busy
        onApproveClicked: root.controller.approveEmailReply()
        onDeclineClicked: root.controller.showRejectDialogGeneralized()
    }
    PendingActionProcessedCard {
        objectName: "emailProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
