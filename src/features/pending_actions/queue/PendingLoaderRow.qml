import QtQuick
import Morvane
import Morvane.PendingActions

// The review list's last row while further pages exist: a spinner, or "Try again" after a
// further page failed.
Item {
    id: root
    property PendingActionReviewList list: null
    objectName: "loaderRow"
    visible: root.list ? root.list.hasMore : false
    height: root.visible ? 72 : 0
    CircularLoader {
        anchors.centerIn: parent
        visible: root.list ? !root.list.loadMoreFailed : false
    }
    TextActionButton {
        objectName: "loadMoreRetry"
        anchors.centerIn: parent
        visible: root.list ? root.list.loadMoreFailed : false
        text: qsTr("Try again")
        textColor: AppTheme.accent
        onClicked: if (root.list) root.list.retryLoadMore()
    }
}
