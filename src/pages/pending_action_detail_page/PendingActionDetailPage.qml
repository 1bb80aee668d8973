pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One pending action: the skeleton while it loads, the error view with "Try Again", or the
// content its controller picked, with the decline and approve-all dialogs.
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

    RowLayout {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8
        TextActionButton {
            objectName: "backButton"
            iconName: "arrowLeft"
            horizontalPadding: 8
            onClicked: RouterBridge.goBack()
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Approval Required")
            textFormat: Text.PlainText
            font: AppTheme.font(20, 600)
            color: AppTheme.txtPrimary
        }
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom

        PendingActionSkeleton {
            objectName: "pendingSkeleton"
            visible: pageController.state === "loading"
            y: 24
            width: Math.min(body.width - 48, 760)
            x: (body.width - width) / 2
        }
        PendingActionErrorView {
            objectName: "pendingErrorView"
            visible: pageController.state === "error"
            anchors.centerIn: parent
            width: Math.min(body.width - 48, 420)
            text: pageController.errorText
            onRetryClicked: pageController.retry()
        }
        BroadcastPostContent {
            objectName: "postContent"
            anchors.fill: parent
            visible: pageController.state === "ready" && pageController.contentKind === "broadcastPost"
            controller: pageController
        }
        RecipientsContent {
            objectName: "recipientsContent"
            anchors.fill: parent
            visible: pageController.state === "ready" && pageController.contentKind === "recipients"
            controller: pageController
        }
        PendingActionStandIn {
            objectName: "standInContent"
            anchors.fill: parent
            visible: pageController.state === "ready" && pageController.contentKind !== "broadcastPost"
                     && pageController.contentKind !== "recipients" && !decisionContents.handles
            controller: pageController
        }
        // Decision drafts, paused automatic actions and generic proposals.
        DecisionDraftPageContents {
            id: decisionContents
            objectName: "decisionContents"
            readonly property bool handles: pageController.contentKind === "decisionDraft"
                                            || pageController.contentKind === "agentInterrupt" || pageController.contentKind === "generic"
            anchors.fill: parent
            visible: pageController.state === "ready" && decisionContents.handles
            controller: pageController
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
