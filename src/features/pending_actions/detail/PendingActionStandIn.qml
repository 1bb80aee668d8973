import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The content of an action type whose own view is not built yet: the header, the payload as
// text, and the shared decision row.
Flickable {
    id: root
    property PendingActionDetailController controller: null
    readonly property bool processed: root.controller ? root.controller.processed : false

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 24 + 140
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        y: 24
        width: Math.min(root.width - 48, 760)
        x: (root.width - width) / 2
        spacing: 16

        PendingActionHeaderCard {
            objectName: "standInHeader"
            title: root.controller ? root.controller.standInTitle : ""
            iconName: root.controller ? root.controller.standInIcon : ""
            subtitle: root.controller ? root.controller.standInSubtitle : ""
            status: root.controller ? root.controller.status : ""
        }
        CleanContainer {
            Layout.fillWidth: true
            padding: 16
            backgroundColor: AppTheme.bgSecondary
            Text {
                objectName: "standInPayload"
                Layout.fillWidth: true
                text: root.controller ? root.controller.payloadText : ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.family: "monospace"
                font.pixelSize: 13
                color: AppTheme.txtPrimary
            }
        }
        PendingActionDecisionRow {
            objectName: "standInDecisionRow"
            visible: !root.processed
            busy: root.controller ? root.controller.isSubmitting : false
            onApproveClicked: root.controller.approveGeneralized()
            onDeclineClicked: root.controller.showRejectDialogGeneralized()
        }
        PendingActionProcessedCard {
            objectName: "standInProcessedCard"
            visible: root.processed
            outcome: root.controller ? root.controller.outcome : PendingOutcome.None
            text: root.controller ? root.controller.processedText : ""
        }
    }
}
