import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// A send to many recipients: who gets what, then approve all, approve the ticked ones, or
// decline the whole send. Rows are made as they scroll into view, so long lists stay light.
ListView {
    id: root
    property PendingActionDetailController controller: null
    readonly property RecipientsSection section: root.controller ? root.controller.recipients : null
    readonly property bool busy: root.controller ? root.controller.isSubmitting : false
    readonly property real columnWidth: Math.min(root.width - 48, 760)

    clip: true
    spacing: 8
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: root.section

    header: Item {
        width: root.width
        height: headerColumn.implicitHeight + 24 + 8
        ColumnLayout {
            id: headerColumn
            y: 24
            width: root.columnWidth
            x: (root.width - width) / 2
            spacing: 12
            PendingActionHeaderCard {
                title: qsTr("Multi-recipient send")
                iconName: "send"
                status: root.controller ? root.controller.status : ""
            }
            ElegantToneChip {
                objectName: "strategyChip"
                visible: !!root.section && root.section.fromStrategy
                label: qsTr("From a strategy")
                tone: ElegantTone.Neutral
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: qsTr("Who I'll send to")
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "recipientsSummaryLine"
                    text: root.section ? root.section.summaryLine : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }

    delegate: Item {
        id: row
        required property int index
        required property string displayName
        required property string channel
        required property string draftedText
        required property bool approved
        required property bool selected
        required property bool interactive
        width: root.width
        height: card.implicitHeight
        RecipientRow {
            id: card
            objectName: "recipientRow_" + row.index
            width: root.columnWidth
            x: (root.width - width) / 2
            displayName: row.displayName
            channel: row.channel
            draftedText: row.draftedText
            approved: row.approved
            selected: row.selected
            interactive: row.interactive
            onToggled: root.controller.toggleRecipient(row.index)
        }
    }

    footer: Item {
        width: root.width
        height: footerColumn.implicitHeight + 16 + 140
        ColumnLayout {
            id: footerColumn
            y: 16
            width: root.columnWidth
            x: (root.width - width) / 2
            spacing: 12
            ElegantCard {
                objectName: "recipientsActionsCard"
                Layout.fillWidth: true
                visible: !!root.section && !root.section.processed
                padding: 16
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PrimaryButton {
                        objectName: "approveAllButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: root.busy ? "Sending\u2026" : qsTr("Approve all")
                        enabled: !root.busy
                        onClicked: root.controller.approveAllRecipients()
                    }
                    CleanButton {
                        objectName: "approveSelectedButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 12
                        text: root.section ? root.section.approveSelectedLabel : ""
                        enabled: !root.busy && !!root.section && root.section.selectedCount > 0
                        onClicked: root.controller.approveSelectedRecipients()
                    }
                }
                TextActionButton {
                    objectName: "declineAllButton"
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Decline all")
                    enabled: !root.busy
                    onClicked: root.controller.showRejectDialogGeneralized()
                }
            }
            PendingActionProcessedCard {
                objectName: "recipientsProcessedCard"
                visible: !!root.section && root.section.processed
                kind: root.controller ? root.controller.processedKind : ""
                text: root.controller ? root.controller.processedText : ""
            }
        }
    }
}
