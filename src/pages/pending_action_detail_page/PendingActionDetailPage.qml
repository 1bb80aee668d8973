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
        Loader {
            objectName: "pendingContent"
            anchors.fill: parent
            active: pageController.state === "ready"
            sourceComponent: pageController.contentKind === "broadcastPost" ? postContent
                           : pageController.contentKind === "recipients" ? recipientsContent : standInContent
        }
    }

    Component {
        id: postContent
        BroadcastPostContent { controller: pageController }
    }
    Component {
        id: recipientsContent
        RecipientsContent { controller: pageController }
    }
    Component {
        id: standInContent
        PendingActionStandIn { controller: pageController }
    }

    ElegantConfirmDialog {
        id: declineDialog
        objectName: "declineDialog"
        title: qsTr("Decline this draft")
        confirmLabel: qsTr("Decline")
        cancelLabel: qsTr("Cancel")
        bodyWidget: Component {
            DeclineReasonField {
                text: pageController.rejectReason
                onEdited: text => pageController.rejectReason = text
            }
        }
        onFinished: result => pageController.answerDecline(result === true)
    }

    ElegantConfirmDialog {
        id: approveAllDialog
        objectName: "approveAllDialog"
        property string message
        property string mix
        title: qsTr("Send to all of them?")
        confirmLabel: qsTr("Send to all")
        cancelLabel: qsTr("Cancel")
        bodyWidget: Component {
            ColumnLayout {
                spacing: 6
                Text {
                    objectName: "approveAllMessage"
                    Layout.fillWidth: true
                    text: approveAllDialog.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    visible: approveAllDialog.mix.length > 0
                    text: approveAllDialog.mix
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
            }
        }
        onFinished: result => pageController.answerApproveAll(result === true)
    }

    Connections {
        target: pageController
        function onDeclineDialogRequested() { declineDialog.open() }
        function onApproveAllConfirmRequested(title, body, channelMix) {
            approveAllDialog.title = title
            approveAllDialog.message = body
            approveAllDialog.mix = channelMix
            approveAllDialog.open()
        }
    }
}
