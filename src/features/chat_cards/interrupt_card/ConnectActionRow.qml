pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The answer row of an account prerequisite: connect the account here, keep the plan for
// later, or skip it; below, what the card is waiting for. Every decision lives in `card`.
ColumnLayout {
    id: root
    property InterruptCardViewModel card: null

    spacing: 6
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ApprovalPillButton {
            objectName: "connectNowButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            primary: true
            text: "Connect now"
            loading: root.card !== null && root.card.connecting
            enabled: root.card !== null && root.card.canConnect
            onClicked: root.card.connectNow()
        }
        ApprovalPillButton {
            objectName: "saveForLaterButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Save for later"
            loading: root.card !== null && root.card.busy
            enabled: root.card !== null && root.card.canApprove
            onClicked: root.card.approve()
        }
    }
    TextActionButton {
        objectName: "skipThisButton"
        Layout.alignment: Qt.AlignHCenter
        text: "Skip this"
        font: AppTheme.font(13, 500)
        textColor: AppTheme.txtTertiary
        verticalPadding: 6
        enabled: root.card !== null && root.card.canDecline
        onClicked: root.card.decline()
    }
    Text {
        objectName: "connectStatusLine"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.card ? root.card.connectStatusLine : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.Wrap
    }
}
