pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// One scope of pending actions: the progress indicator while page 1 loads, the message (with
// "Try again" after a failure) or the review list. Pulling the message down reloads too.
Item {
    id: root
    // The page's queue, scoped by its controller.
    required property PendingQueueController controller
    Component.onCompleted: root.controller.start()

    CircularLoader {
        objectName: "queueLoading"
        visible: root.controller.view === PendingQueueController.Loading
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        size: 28
        strokeWidth: 2.5
    }

    Flickable {
        id: message
        objectName: "queueMessage"
        visible: root.controller.view === PendingQueueController.Error || root.controller.view === PendingQueueController.Empty
        anchors.fill: parent
        contentHeight: Math.max(height + 1, block.implicitHeight + 80)
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -64) root.controller.refresh()
        ColumnLayout {
            id: block
            x: 24
            y: 40
            width: message.width - 48
            spacing: 0
            Text {
                objectName: "messageTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.messageTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(17, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "messageBody"
                Layout.fillWidth: true
                Layout.topMargin: 8
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.messageBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, 300)
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "messageRetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                visible: root.controller.view === PendingQueueController.Error
                text: qsTr("Try again")
                textColor: AppTheme.accent
                onClicked: root.controller.refresh()
            }
        }
    }

    PendingActionReviewListView {
        objectName: "reviewList"
        anchors.fill: parent
        visible: root.controller.view === PendingQueueController.List
        list: root.controller.reviewList
    }
}
