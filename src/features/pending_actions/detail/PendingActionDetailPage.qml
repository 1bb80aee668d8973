// qmllint disable unqualified
// The "Hide keyboard" action is made by the shell's top bar on a wide window; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One pending action in the page frame titled "Approval Required": the skeleton while it loads,
// the error view with "Try Again", or the content its controller picked, with the decline and
// approve-all dialogs. While the docked composer has the focus, the bar offers "Hide keyboard".
RoutedPage {
    id: root
    objectName: "pendingActionDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, over the id it names.
    required property PendingActionDetailController controller
    Component.onCompleted: root.controller.start()

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "hideKeyboardButton"
            width: 40
            height: 40
            iconName: "chevronDown"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: {
                dock.releaseFocus()
                body.forceActiveFocus()
            }
        }
    }

    AppScaffold {
        id: scaffold
        objectName: "pendingActionScaffold"
        anchors.fill: parent
        title: qsTr("Approval Required")
        showBackButton: true
        actions: root.controller.composer.focused ? [hideKeyboardAction] : []

        Item {
            id: body
            anchors.fill: parent

            PendingActionSkeleton {
                objectName: "pendingSkeleton"
                visible: root.controller.view === PendingActionDetailController.Loading
                y: 24
                width: Math.min(body.width - 48, 760)
                x: (body.width - width) / 2
            }
            PendingActionErrorView {
                objectName: "pendingErrorView"
                visible: root.controller.view === PendingActionDetailController.Error
                anchors.centerIn: parent
                width: Math.min(body.width - 48, 420)
                text: root.controller.errorText
                onRetryClicked: root.controller.retry()
            }
            BroadcastPostContent {
                objectName: "postContent"
                anchors.fill: parent
                visible: root.controller.view === PendingActionDetailController.BroadcastPost
                controller: root.controller
            }
            RecipientsContent {
                objectName: "recipientsContent"
                anchors.fill: parent
                visible: root.controller.view === PendingActionDetailController.Recipients
                controller: root.controller
            }
            PendingActionStandIn {
                objectName: "standInContent"
                anchors.fill: parent
                visible: root.controller.view === PendingActionDetailController.StandIn
                controller: root.controller
            }
            // Decision drafts, paused automatic actions and generic proposals.
            DecisionDraftPageContents {
                id: decisionContents
                objectName: "decisionContents"
                anchors.fill: parent
                visible: root.controller.view === PendingActionDetailController.Decision
                controller: root.controller
            }

            // The reply, calendar and budget contents, one at a time, and the composer docked under
            // a reply draft.
            Loader {
                id: replyContents
                objectName: "replyContents"
                anchors.fill: parent
                active: root.controller.view === PendingActionDetailController.Reply
                source: root.controller.contentUrl
                onLoaded: replyContents.item.controller = root.controller
            }
            PendingDockedComposer {
                id: dock
                objectName: "dockedComposerHost"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: root.controller.view !== PendingActionDetailController.Loading && root.controller.view !== PendingActionDetailController.Error
                         && root.controller.composer.eligible
                composer: root.controller.composer
            }
        }
    }

    PendingDeclineDialog {
        id: declineDialog
        objectName: "declineDialog"
        controller: root.controller
        onFinished: result => root.controller.answerDecline(result === true)
    }
    PendingApproveAllDialog {
        id: approveAllDialog
        objectName: "approveAllDialog"
        onFinished: result => root.controller.answerApproveAll(result === true)
    }

    Connections {
        target: root.controller
        function onDeclineDialogRequested() { declineDialog.open() }
        function onApproveAllConfirmRequested(title, body, channelMix) {
            approveAllDialog.title = title
            approveAllDialog.message = body
            approveAllDialog.channelMix = channelMix
            approveAllDialog.open()
        }
    }
}
