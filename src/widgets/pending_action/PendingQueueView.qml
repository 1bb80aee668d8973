pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One scope of pending actions: the progress indicator while page 1 loads, the message (with
// "Try again" after a failure) or the review list. Pulling the message down reloads too.
Item {
    id: root
    property alias actionTypes: queue.actionTypes
    property alias excludeActionTypes: queue.excludeActionTypes
    property alias status: queue.status
    property alias emptyTitle: queue.emptyTitle
    property alias emptyBody: queue.emptyBody
    property alias query: queue.query
    readonly property PendingQueueController controller: queue

    PendingQueueController {
        id: queue
        objectName: "pendingQueue"
    }
    Component.onCompleted: queue.start()

    CircularLoader {
        objectName: "queueLoading"
        visible: queue.view === PendingQueueController.Loading
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        size: 28
        strokeWidth: 2.5
    }

    Flickable {
        id: message
        objectName: "queueMessage"
        visible: queue.view === PendingQueueController.Error || queue.view === PendingQueueController.Empty
        anchors.fill: parent
        contentHeight: Math.max(height + 1, block.implicitHeight + 80)
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -64) queue.refresh()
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
                text: queue.messageTitle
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
                text: queue.messageBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, 300)
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "messageRetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                visible: queue.view === PendingQueueController.Error
                text: qsTr("Try again")
                textColor: AppTheme.accent
                onClicked: queue.refresh()
            }
        }
    }

    PendingActionReviewListView {
        objectName: "reviewList"
        anchors.fill: parent
        visible: queue.view === PendingQueueController.List
        list: queue.reviewList
    }
}
