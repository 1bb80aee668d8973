import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// What the card shows when the item left was passed on: the block's message and a way to
// bring it back, its progress, its success or its error.
ColumnLayout {
    id: root
    property ActionQueueCardModel card
    spacing: 6
    Text {
        Layout.fillWidth: true
        text: root.card ? root.card.suppressedMessage : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtSecondary
    }
    RowLayout {
        objectName: "broughtBack"
        visible: root.card !== null && root.card.reopenState === ActionQueueCardModel.Reopened
        spacing: 6
        Icon { name: "check"; size: 14; color: AppTheme.approvedClr }
        Text { text: qsTr("Brought back. Check again shortly."); textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.approvedClr }
    }
    RowLayout {
        visible: root.card !== null && root.card.reopenState === ActionQueueCardModel.Reopening
        spacing: 6
        PanelBusySpinner { size: 14 }
        Text { text: qsTr("Bringing this back…"); textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
    }
    ActionQueueGhostAction {
        objectName: "bringBack"
        visible: root.card !== null && root.card.reopenState === ActionQueueCardModel.ReopenOffered
        text: qsTr("Bring this back")
        icon: "arrowLeft"
        onTapped: root.card.bringBack()
    }
    Text {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.card ? root.card.reopenError : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13)
        color: AppTheme.schemeError
    }
}
