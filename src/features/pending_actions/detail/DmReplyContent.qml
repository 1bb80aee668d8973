pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A drafted answer to a direct message: whom it goes to, what they said, what the assistant
// noticed, and the draft (or, on WhatsApp outside its reply window, the template notice).
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property DmReplySection dm: root.controller ? root.controller.dm : null
    readonly property PendingDraftComposer composer: root.controller ? root.controller.composer : null
    readonly property bool processed: !!root.dm && root.dm.processed

    bottomPadding: root.composer ? root.composer.bottomPadding : 140

    PendingActionHeaderCard {
        objectName: "dmHeader"
        title: qsTr("Direct message reply")
        iconName: "messageSquare"
        subtitle: root.dm ? root.dm.platform : ""
        status: root.dm ? root.dm.status : ""
    }
    ContentBox {
        title: qsTr("Who you are replying to")
        Text {
            objectName: "dmContact"
            Layout.fillWidth: true
            text: root.dm ? root.dm.contactName : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 500)
            color: root.dm && root.dm.contactMissing ? AppTheme.txtTertiary : AppTheme.txtPrimary
        }
        RowLayout {
            objectName: "dmSendMode"
            Layout.fillWidth: true
            visible: !!root.dm && root.dm.sendModeLabel.length > 0
            spacing: 0
            Text {
                Layout.preferredWidth: 110
                text: qsTr("Send mode")
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "dmSendModeValue"
                Layout.fillWidth: true
                text: root.dm ? root.dm.sendModeLabel : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtPrimary
            }
        }
        ElegantDivider { Layout.fillWidth: true }
        Text {
            Layout.fillWidth: true
            text: qsTr("What they said")
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.txtSecondary
        }
        Repeater {
            model: root.dm ? root.dm.windowRows : []
            delegate: ColumnLayout {
                id: row
                required property var modelData
                required property int index
                objectName: "windowRow_" + index
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                spacing: 2
                RowLayout {
                    spacing: 6
                    Text {
                        objectName: "windowRowWho"
                        text: row.modelData.who
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600)
                        color: row.modelData.outbound ? AppTheme.accent : AppTheme.txtTertiary
                    }
                    Text {
                        visible: row.modelData.at.length > 0
                        text: row.modelData.at
                        textFormat: Text.PlainText
                        font: AppTheme.font(11)
                        color: AppTheme.txtTertiary
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: row.modelData.outbound ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
            }
        }
        BorderedText {
            objectName: "dmInboundPreview"
            visible: !!root.dm && root.dm.windowRows.length === 0 && root.dm.inboundPreview.length > 0
            text: root.dm ? root.dm.inboundPreview : ""
        }
        Text {
            objectName: "dmMessageMissing"
            Layout.fillWidth: true
            visible: !!root.dm && root.dm.windowRows.length === 0 && root.dm.inboundPreview.length === 0
            text: qsTr("Message not available")
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtTertiary
        }
    }
    ReplySeeingCard {
        objectName: "dmSeeingCard"
        visible: !!root.dm && root.dm.showsSeeing
        timeSensitive: !!root.dm && root.dm.timeSensitive
        reason: root.dm ? root.dm.criticalityReason : ""
    }
    ContentBox {
        objectName: "templatePicker"
        visible: !!root.dm && root.dm.templateNeeded
        title: qsTr("Pick a template")
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: templateRow.implicitHeight + 24
            radius: 8
            color: AppTheme.transparent
            border.width: 1
            border.color: AppTheme.bdrLight
            RowLayout {
                id: templateRow
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "fileText"
                    size: 18
                    color: AppTheme.txtSecondary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Outside the 24-hour reply window. Pick an approved WhatsApp template to use.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                }
                CleanButton {
                    objectName: "chooseTemplateButton"
                    text: qsTr("Choose")
                    variant: CleanButtonVariant.Outline
                    verticalPadding: 10
                    enabled: false
                }
            }
        }
    }
    DraftReplyCard {
        objectName: "dmDraftCard"
        visible: !!root.dm && !root.dm.templateNeeded
        composer: root.composer
    }
    PendingActionDecisionRow {
        objectName: "dmDecisionRow"
        visible: !root.processed
        approveLabel: root.dm ? root.dm.primaryLabel : ""
        // No template can be chosen yet, and free text may not go out there.
        approveAllowed: !!root.dm && !root.dm.templateNeeded
        busy: root.controller ? root.controller.isSubmitting : false
        onApproveClicked: root.controller.approveGeneralized()
        onDeclineClicked: root.controller.showRejectDialogGeneralized()
    }
    PendingActionProcessedCard {
        objectName: "dmProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
