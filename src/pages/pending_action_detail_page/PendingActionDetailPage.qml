// qmllint disable unqualified
// The "Hide keyboard" action is made by the shell's top bar on a wide window; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// One pending action in the page frame titled "Approval Required": the skeleton while it loads,
// the error view with "Try Again", or the content its controller picked, with the decline and
// approve-all dialogs. While the docked composer has the focus, the bar offers "Hide keyboard".
RoutedPage {
    id: root
    objectName: "pendingActionDetailPage"
    background: Rectangle { color: AppTheme.bg }

    PendingActionDetailController {
        id: pageController
        objectName: "pendingActionController"
        routeArguments: root.routeArguments
    }
    Component.onCompleted: pageController.start()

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
        actions: pageController.composer.focused ? [hideKeyboardAction] : []

        Item {
            id: body
            anchors.fill: parent

            PendingActionSkeleton {
                objectName: "pendingSkeleton"
                visible: pageController.view === PendingActionDetailController.Loading
                y: 24
                width: Math.min(body.width - 48, 760)
                x: (body.width - width) / 2
            }
            PendingActionErrorView {
                objectName: "pendingErrorView"
                visible: pageController.view === PendingActionDetailController.Error
                anchors.centerIn: parent
                width: Math.min(body.width - 48, 420)
                text: pageController.errorText
                onRetryClicked: pageController.retry()
            }
            BroadcastPostContent {
                objectName: "postContent"
                anchors.fill: parent
                visible: pageController.view === PendingActionDetailController.BroadcastPost
                controller: pageController
            }
            RecipientsContent {
                objectName: "recipientsContent"
                anchors.fill: parent
                visible: pageController.view === PendingActionDetailController.Recipients
                controller: pageController
            }
            PendingActionStandIn {
                objectName: "standInContent"
                anchors.fill: parent
                visible: pageController.view === PendingActionDetailController.StandIn
                controller: pageController
            }
            // Decision drafts, paused automatic actions and generic proposals.
            DecisionDraftPageContents {
                id: decisionContents
                objectName: "decisionContents"
                anchors.fill: parent
                visible: pageController.view === PendingActionDetailController.Decision
                controller: pageController
            }

            // The reply, calendar and budget contents, one at a time, and the composer docked under
            // a reply draft.
            Loader {
                id: replyContents
                objectName: "replyContents"
                anchors.fill: parent
                active: pageController.view === PendingActionDetailController.Reply
                source: pageController.contentUrl
                onLoaded: replyContents.item.controller = pageController
            }
            PendingDockedComposer {
                id: dock
                objectName: "dockedComposerHost"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: pageController.view !== PendingActionDetailController.Loading && pageController.view !== PendingActionDetailController.Error
                         && pageController.composer.eligible
                composer: pageController.composer
            }
        }
    }

    PendingDeclineDialog {
        id: declineDialog
        objectName: "declineDialog"
        controller: pageController
        onFinished: result => pageController.answerDecline(result === true)
    }
    PendingApproveAllDialog {
        id: approveAllDialog
        objectName: "approveAllDialog"
        onFinished: result => pageController.answerApproveAll(result === true)
    }

    Connections {
        target: pageController
        function onDeclineDialogRequested() { declineDialog.open() }
        function onApproveAllConfirmRequested(title, body, channelMix) {
            approveAllDialog.title = title
            approveAllDialog.message = body
            approveAllDialog.channelMix = channelMix
            approveAllDialog.open()
        }
    }
}
