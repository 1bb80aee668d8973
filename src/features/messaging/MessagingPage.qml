// Qt 6.4 cannot instantiate bound components outside their creation context (the list's
// header and footer), so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// The direct-message inbox: the conversations of every connected account, newest first, with
// the platform and account filters. Every decision is the controller's; this file shows it.
RoutedPage {
    id: root
    objectName: "messagingPage"
    required property MessagingInboxController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Messaging")
        showBackButton: true
        fullWidth: true

        Item {
            anchors.fill: parent

            InboxSkeletonRows {
                objectName: "inboxSkeleton"
                visible: root.controller.view === PageView.Loading
                anchors.fill: parent
                anchors.margins: 16
            }

            Column {
                objectName: "inboxError"
                visible: root.controller.view === PageView.Error
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                spacing: 12
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "circleAlert"
                    size: 40
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "inboxErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Something went wrong")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 500)
                }
                PrimaryButton {
                    objectName: "inboxRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Retry")
                    onClicked: root.controller.refresh()
                }
            }

            ListView {
                id: list
                objectName: "inboxList"
                visible: root.controller.view === PageView.Ready
                anchors.fill: parent
                clip: true
                model: root.controller.listState === MessagingInboxController.Rows ? root.controller.conversations : null
                spacing: 0
                onDragEnded: if (list.contentY < -72) root.controller.refresh()

                header: InboxListHeader {
                    width: list.width
                    controller: root.controller
                }
                footer: Item {
                    width: list.width
                    height: ShellFrameLayout.composerClearance("/messaging", ModalPresence.count)
                }
                delegate: InboxConversationRow {
                    width: list.width
                    onTapped: row => root.controller.open(row)
                }
            }
        }
    }
}
