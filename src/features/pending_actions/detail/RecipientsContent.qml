pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A send to many recipients: who gets what, then approve all, approve the ticked ones, or
// decline the whole send. The header and the buttons stay in place while the rows scroll; rows
// are made as they scroll into view, so long lists stay light.
Item {
    id: root
    property PendingActionDetailController controller: null
    readonly property RecipientsSection section: root.controller ? root.controller.recipients : null
    readonly property bool busy: root.controller ? root.controller.isSubmitting : false

    ColumnLayout {
        id: column
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 24
        anchors.bottomMargin: 24
        width: Math.min(root.width - 48, 760)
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

        ListView {
            id: list
            objectName: "recipientList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: root.section
            delegate: Item {
                id: row
                required property int index
                required property string displayName
                required property string channel
                required property string draftedText
                required property bool approved
                required property bool selected
                required property bool interactive
                width: list.width
                height: card.implicitHeight
                RecipientRow {
                    id: card
                    objectName: "recipientRow_" + row.index
                    width: row.width
                    displayName: row.displayName
                    channel: row.channel
                    draftedText: row.draftedText
                    approved: row.approved
                    selected: row.selected
                    interactive: row.interactive
                    onToggled: root.controller.toggleRecipient(row.index)
                }
            }
        }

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
            outcome: root.controller ? root.controller.outcome : PendingOutcome.None
            text: root.controller ? root.controller.processedText : ""
        }
    }
}
