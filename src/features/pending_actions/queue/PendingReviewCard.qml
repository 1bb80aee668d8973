pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One record that is not a comment reply: its glyph, title, platform, preview line, the
// strategy chip, its age and the Decline / Approve (or "Choose reply") buttons.
CleanContainer {
    id: root
    property PendingActionReviewList list: null
    property string actionId
    property string glyph
    property string title
    property string line
    property string platform
    property string age
    property string strategyId
    property bool showButtons
    property bool choosesReply
    property int rowAction: PendingActionReviewList.NoAction
    property bool selected
    readonly property bool busy: root.rowAction !== PendingActionReviewList.NoAction

    padding: 16
    borderRadius: 12

    TapHandler { onTapped: if (root.list) root.list.tapRow(root.actionId) }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Text {
            objectName: "selectionMark"
            visible: root.list ? root.list.selectionMode : false
            text: root.selected ? "\ue559" : "\ue167"
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 20
            color: root.selected ? AppTheme.accent : AppTheme.txtSecondary
        }
        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: 8
            color: AppTheme.withOpacity(AppTheme.accent, 0.12)
            Text {
                anchors.centerIn: parent
                text: root.glyph
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 18
                color: AppTheme.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(15, 600)
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
            }
            Text {
                visible: root.platform.length > 0
                text: root.platform
                textFormat: Text.PlainText
                font: AppTheme.font(11, 500, 0.4)
                color: AppTheme.txtTertiary
            }
        }
    }
    Text {
        objectName: "cardLine"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: root.line.length > 0
        text: root.line
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: AppTheme.font(14, 400)
        color: AppTheme.txtSecondary
    }
    TextActionButton {
        objectName: "strategyChip"
        Layout.topMargin: 6
        visible: root.strategyId.length > 0
        text: qsTr("From a strategy")
        textColor: AppTheme.accent
        horizontalPadding: 0
        onClicked: if (root.list) root.list.openStrategy(root.strategyId)
    }
    RowLayout {
        Layout.topMargin: 8
        spacing: 6
        Text {
            text: "\ue087"
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 13
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "cardAge"
            text: root.age
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400)
            color: AppTheme.txtTertiary
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.showButtons
        spacing: 8
        Item { Layout.fillWidth: true }
        CleanButton {
            objectName: "declineButton"
            text: qsTr("Decline")
            variant: CleanButtonVariant.Outline
            verticalPadding: 8
            horizontalPadding: 16
            enabled: !root.busy
            isLoading: root.rowAction === PendingActionReviewList.Declining
            onClicked: if (root.list) root.list.decline(root.actionId)
        }
        CleanButton {
            objectName: root.choosesReply ? "chooseReplyButton" : "approveButton"
            text: root.choosesReply ? qsTr("Choose reply") : qsTr("Approve")
            verticalPadding: 8
            horizontalPadding: 16
            enabled: !root.busy && (!root.choosesReply || root.actionId.length > 0)
            isLoading: !root.choosesReply && root.rowAction === PendingActionReviewList.Approving
            onClicked: {
                if (!root.list) return
                if (root.choosesReply) root.list.chooseReply(root.actionId)
                else root.list.approve(root.actionId)
            }
        }
    }
}
