pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.PendingActions

// The decision draft card: the options view (pick how to reach out) or the drafted view (the
// draft, a missing recipient detail, the call, a quick check, the rules and the decision row).
// Every value comes from its model; the column lays out, the host scrolls it.
ColumnLayout {
    id: root
    objectName: "decisionDraftDetail"
    property DecisionDraftDetailModel model: null
    readonly property bool ready: root.model !== null
    spacing: 16

    function toneColor(tone: int): color {
        if (tone === ElegantTone.Warning) return AppTheme.warningClr
        if (tone === ElegantTone.Success) return AppTheme.successClr
        if (tone === ElegantTone.Critical) return AppTheme.schemeError
        return AppTheme.infoClr
    }

    // --- options view ---
    CleanContainer {
        objectName: "situationCard"
        visible: root.ready && root.model.isOptionsPhase
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        Text {
            Layout.fillWidth: true
            text: qsTr("Needs your direction")
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        ElegantSectionLabel { text: qsTr("What I am seeing") }
        Text {
            objectName: "situationText"
            Layout.fillWidth: true
            text: root.ready ? root.model.situationText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
    }
    CleanContainer {
        objectName: "channelCard"
        visible: root.ready && root.model.isOptionsPhase
        Layout.fillWidth: true
        padding: 16
        spacing: 10
        ElegantSectionLabel { text: qsTr("Pick how to reach out") }
        Text {
            objectName: "connectNotice"
            visible: root.ready && root.model.channelCard === DecisionDraftDetailModel.Connect
            Layout.fillWidth: true
            text: qsTr("Connect an account to act on this.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "goToSettings"
            visible: root.ready && root.model.channelCard === DecisionDraftDetailModel.Connect && root.model.showGoToSettings
            horizontalPadding: 0
            text: qsTr("Go to settings")
            textColor: AppTheme.accent
            onClicked: root.model.openConnectRoute()
        }
        Flow {
            objectName: "channelOptions"
            visible: root.ready && root.model.channelCard === DecisionDraftDetailModel.Options
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.ready ? root.model.channelOptions : []
                delegate: DecisionChoicePill {
                    required property var modelData
                    required property int index
                    objectName: "channelOption" + index
                    text: modelData.label
                    enabled: root.model.channelsEnabled
                    onClicked: root.model.pickChannel(index)
                }
            }
        }
        Text {
            objectName: "noChannels"
            visible: root.ready && root.model.channelCard === DecisionDraftDetailModel.None
            Layout.fillWidth: true
            text: qsTr("Nothing lined up to act on yet. Check back once there's a way to reach out.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.italic: true
            font.pixelSize: 14
            color: AppTheme.txtSecondary
        }
        RowLayout {
            objectName: "composeBusy"
            visible: root.ready && root.model.busy
            spacing: 8
            CircularLoader { size: 16 }
            Text {
                text: qsTr("Putting together a reply…")
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
        }
        Text {
            objectName: "composeError"
            visible: root.ready && !root.model.busy && root.model.composeError.length > 0
            Layout.fillWidth: true
            text: root.ready ? root.model.composeError : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.schemeError
        }
    }

    // --- drafted view ---
    CleanContainer {
        objectName: "draftCard"
        visible: root.ready && !root.model.isOptionsPhase
        Layout.fillWidth: true
        padding: 16
        spacing: 10
        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: root.ready && root.model.draftChips.length > 0
            Repeater {
                model: root.ready ? root.model.draftChips : []
                delegate: ElegantToneChip {
                    required property string modelData
                    label: modelData
                    tone: ElegantTone.Neutral
                }
            }
        }
        Text {
            objectName: "draftTitle"
            Layout.fillWidth: true
            text: root.ready ? root.model.draftTitle : ""
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        ElegantSectionLabel { text: qsTr("How I would respond") }
        MarkdownMessageText {
            objectName: "draftBody"
            visible: root.ready && root.model.draftBody.length > 0
            Layout.fillWidth: true
            markdown: root.ready ? root.model.draftBody : ""
        }
        Text {
            objectName: "noDraftBody"
            visible: root.ready && root.model.draftBody.length === 0
            text: qsTr("(no draft body)")
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: 14
            color: AppTheme.txtTertiary
        }
    }
    RecipientAsk {
        objectName: "recipientAsk"
        visible: root.ready && !root.model.isOptionsPhase && root.model.missing !== DecisionDraftDetailModel.Nothing
        Layout.fillWidth: true
        missingInfo: root.ready ? root.model.missingKind : ""
        recipientName: root.ready ? root.model.recipientName : ""
        suggestions: root.ready ? root.model.recipientSuggestions : []
        busy: root.ready && root.model.busy
        errorText: root.ready ? root.model.recipientError : ""
        onSave: (phone, email, adoptedFrom) => root.model.saveRecipient(phone, email, adoptedFrom)
        onDismiss: root.model.cancelRecipient()
    }
    CleanContainer {
        objectName: "callCard"
        visible: root.ready && !root.model.isOptionsPhase && root.model.hasCall
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        borderColor: root.ready ? root.toneColor(root.model.callToneValue) : AppTheme.bdrHairline
        ElegantSectionLabel {
            objectName: "callHeading"
            text: root.ready ? root.model.callHeading : ""
        }
        RowLayout {
            visible: root.ready && root.model.callBody.length > 0
            Layout.fillWidth: true
            spacing: 8
            CircularLoader {
                objectName: "callRing"
                visible: root.ready && root.model.callInProgress
                size: 16
            }
            Text {
                objectName: "callBody"
                Layout.fillWidth: true
                text: root.ready ? root.model.callBody : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtPrimary
            }
        }
        Text {
            objectName: "callDiagnostic"
            visible: root.ready && root.model.callDiagnostic.length > 0
            Layout.fillWidth: true
            text: root.ready ? root.model.callDiagnostic : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12)
            color: AppTheme.txtTertiary
        }
        TextActionButton {
            objectName: "transcriptToggle"
            visible: root.ready && root.model.callTranscript.length > 0
            horizontalPadding: 0
            iconName: root.ready && root.model.transcriptOpen ? "chevronUp" : "chevronDown"
            text: root.ready && root.model.transcriptOpen ? qsTr("Hide what was said") : qsTr("Show what was said")
            textColor: AppTheme.accent
            onClicked: root.model.toggleTranscript()
        }
        TextEdit {
            objectName: "callTranscript"
            visible: root.ready && root.model.transcriptOpen && root.model.callTranscript.length > 0
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            text: root.ready ? root.model.callTranscript : ""
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
    }
    CleanContainer {
        objectName: "ambiguityCard"
        visible: root.ready && !root.model.isOptionsPhase && root.model.showAmbiguity
        Layout.fillWidth: true
        padding: 16
        spacing: 10
        borderColor: AppTheme.warningClr
        ElegantSectionLabel { text: qsTr("A quick check first") }
        Text {
            objectName: "ambiguityQuestion"
            Layout.fillWidth: true
            text: root.ready ? root.model.ambiguityQuestion : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtPrimary
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            visible: root.ready && root.model.ambiguityOptions.length > 0
            Repeater {
                model: root.ready ? root.model.ambiguityOptions : []
                delegate: DecisionChoicePill {
                    required property string modelData
                    required property int index
                    objectName: "ambiguityOption" + index
                    text: modelData
                    selected: root.model.chosenAnswer === modelData
                    selectedColor: AppTheme.warningClr
                    enabled: !root.model.isProcessing
                    onClicked: root.model.chooseAnswer(modelData)
                }
            }
        }
        Text {
            visible: root.ready && root.model.ambiguityOptions.length === 0
            text: qsTr("(no options provided)")
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: 14
            color: AppTheme.txtTertiary
        }
    }

    // --- both views ---
    CleanContainer {
        objectName: "rulesCard"
        visible: root.ready && root.model.ruleLinks.length > 0
        Layout.fillWidth: true
        padding: 16
        spacing: 4
        ElegantSectionLabel {
            text: root.ready && root.model.isOptionsPhase ? qsTr("Rules behind this") : qsTr("Rules behind this draft")
        }
        Repeater {
            model: root.ready ? root.model.ruleLinks : []
            delegate: TextActionButton {
                required property var modelData
                required property int index
                objectName: "ruleLink" + index
                Layout.fillWidth: true
                horizontalPadding: 0
                iconName: "workflow"
                text: modelData.label + "  ›"
                textColor: AppTheme.txtPrimary
                onClicked: root.model.openRule(modelData.id)
            }
        }
    }
    RowLayout {
        objectName: "optionsDeclineRow"
        visible: root.ready && root.model.isOptionsPhase && root.model.showActions
        Layout.fillWidth: true
        Layout.topMargin: 4
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "optionsDecline"
            text: qsTr("Decline")
            enabled: root.ready && !root.model.isProcessing
            onClicked: root.model.decline()
        }
    }
    RowLayout {
        objectName: "draftActionRow"
        visible: root.ready && !root.model.isOptionsPhase && root.model.showActions
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "draftDecline"
            text: qsTr("Decline")
            enabled: root.ready && !root.model.isProcessing
            onClicked: root.model.decline()
        }
        TextActionButton {
            objectName: "draftRefine"
            text: qsTr("Refine")
            enabled: root.ready && !root.model.isProcessing
            onClicked: root.model.refine()
        }
        PrimaryButton {
            objectName: "draftApprove"
            text: qsTr("Approve")
            enabled: root.ready && root.model.approveEnabled
            onClicked: root.model.approve()
        }
    }

    // "Not now" of the recipient step asks first.
    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: dropConfirm
        objectName: "dropFollowUpDialog"
        title: qsTr("Drop this follow-up?")
        body: qsTr("I won't bring this up again unless the amount or the invoices change.")
        confirmLabel: qsTr("Drop it")
        cancelLabel: qsTr("Not now")
        onFinished: result => { if (root.model) root.model.answerDrop(result === true) }
    }
    Connections {
        target: root.model
        function onDropConfirmRequested() {
            dropConfirm.open()
        }
    }
}
