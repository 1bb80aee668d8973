pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
        TextActionButton {
            objectName: "hideKeyboardButton"
            visible: pageController.composer.focused
            iconName: "chevronDown"
            horizontalPadding: 8
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Hide keyboard")
            onClicked: {
                dock.releaseFocus()
                body.forceActiveFocus()
            }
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
                     && pageController.contentKind !== "recipients" && !replyContents.shows
            controller: pageController
        }

        // The reply, calendar and budget contents, one at a time, and the composer docked under
        // a reply draft.
        Loader {
            id: replyContents
            objectName: "replyContents"
            readonly property var fileByKind: ({
                emailReply: "EmailReplyContent.qml", reviewReply: "ReviewReplyContent.qml",
                dmReply: "DmReplyContent.qml", commentReply: "CommentReplyContent.qml",
                calendarAction: "CalendarContent.qml", calendarRsvp: "CalendarContent.qml",
                calendarConflict: "CalendarContent.qml", adSpendChange: "AdBudgetContent.qml",
                budgetShift: "AdBudgetContent.qml"
            })
            readonly property string file: replyContents.fileByKind[pageController.contentKind] || ""
            readonly property bool shows: replyContents.file.length > 0
            anchors.fill: parent
            active: pageController.state === "ready" && replyContents.shows
            source: replyContents.shows ? Qt.resolvedUrl(replyContents.file) : ""
            onLoaded: replyContents.item.controller = pageController
        }
        PendingDockedComposer {
            id: dock
            objectName: "dockedComposerHost"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: pageController.state === "ready" && pageController.composer.eligible
            composer: pageController.composer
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
