import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// In place of the decision buttons once the action was decided or lapsed; `outcome` is a
// PendingOutcome.
ElegantCard {
    id: root
    property int outcome: PendingOutcome.None
    property string text
    // The broadcast post marks its expiry in the warning colour and its decline with its own glyph.
    property bool postLook: false

    Layout.fillWidth: true
    padding: 16
    accent: AppTheme.bdrLight

    RowLayout {
        spacing: 10
        Icon {
            objectName: "processedIcon"
            size: 20
            name: root.outcome === PendingOutcome.Approved ? "circleCheck" : root.outcome === PendingOutcome.Rejected ? (root.postLook ? "close" : "circleX") : "clock"
            color: root.outcome === PendingOutcome.Approved ? AppTheme.approvedClr
                 : root.outcome === PendingOutcome.Rejected ? AppTheme.declinedClr
                 : root.postLook ? AppTheme.warningClr : AppTheme.txtSecondary
        }
        Text {
            objectName: "processedText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 500)
            color: AppTheme.txtPrimary
        }
    }
}
