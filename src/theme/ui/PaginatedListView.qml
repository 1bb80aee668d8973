pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The endless list over a PagedListModel (the page's controller makes it and gives it the
// fetch). By the model's state it shows skeleton rows, the error view, the empty view or the
// rows; the model asks for the next page from the scroll position. Pulling down past the top
// refreshes. `delegate` gets the roles `item` and `index` (and any the model adds).
Item {
    id: root
    property PagedListModel controller
    property Component delegate
    property Component emptyView
    // Built with the model's error texts in place of FriendlyErrorView when given.
    property Component errorView: null
    property Component loadingItem
    property int skeletonCount: 5
    property real horizontalPadding: 16
    property real verticalPadding: 12
    // Extra space below the last row, so it can scroll clear of a floating composer.
    property real bottomClearance: 0
    readonly property bool expanded: PageLayout.isExpanded(root.width)
    readonly property real rowWidth: root.expanded && root.width - 192 > 0 ? Math.min(1280, root.width - 192) : root.width
    readonly property ListView listView: list
    // The error view's "Open Connections" and "Sign in"; the page goes there.
    signal reconnectRequested()
    signal signInRequested()

    Component.onCompleted: if (root.controller) root.controller.start()

    // The first load: skeleton rows, not scrollable.
    Column {
        objectName: "pagedSkeleton"
        visible: !!root.controller && root.controller.state === 1
        width: root.rowWidth
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: root.verticalPadding
        leftPadding: root.horizontalPadding
        rightPadding: root.horizontalPadding
        Repeater {
            model: parent.visible ? root.skeletonCount : 0
            delegate: Loader {
                width: root.rowWidth - 2 * root.horizontalPadding
                sourceComponent: root.loadingItem
            }
        }
    }

    FriendlyErrorView {
        objectName: "pagedError"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !!root.controller && root.controller.showsError && !root.errorView
        title: root.controller ? root.controller.errorTitle : ""
        message: root.controller ? root.controller.errorMessage : ""
        cta: root.controller ? root.controller.errorCta : FriendlyErrorView.Cta.None
        canRetry: !!root.controller
        onRetry: root.controller.refresh()
        onReconnectRequested: root.reconnectRequested()
        onSignInRequested: root.signInRequested()
    }
    Loader {
        objectName: "pagedCustomError"
        anchors.left: parent.left
        anchors.right: parent.right
        active: !!root.controller && root.controller.showsError && !!root.errorView
        visible: active
        sourceComponent: root.errorView
    }

    Loader {
        objectName: "pagedEmpty"
        anchors.fill: parent
        active: !!root.controller && root.controller.showsEmpty
        visible: active
        sourceComponent: root.emptyView
    }

    ListView {
        id: list
        objectName: "pagedList"
        width: root.rowWidth
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !!root.controller && root.controller.state === 2 && root.controller.count > 0
        model: root.controller
        delegate: root.delegate
        leftMargin: root.horizontalPadding
        rightMargin: root.horizontalPadding
        topMargin: root.verticalPadding
        // The spinner row's room below the last row while the next page loads.
        bottomMargin: root.verticalPadding + Math.max(0, root.bottomClearance)
                      + (root.controller && root.controller.loadingMore ? spinner.implicitHeight : 0)
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        readonly property real scrollOffset: list.contentY - list.originY + list.topMargin
        readonly property real maxScrollExtent: Math.max(0, list.contentHeight + list.topMargin + list.bottomMargin - list.height)
        // Read from contentY itself: the scrollOffset binding may not have caught up yet.
        onContentYChanged: if (root.controller && list.visible)
            root.controller.onScroll(list.contentY - list.originY + list.topMargin,
                                     Math.max(0, list.contentHeight + list.topMargin + list.bottomMargin - list.height))
        onDragEnded: if (list.scrollOffset < -64 && root.controller) root.controller.refresh()

        // Pull-to-refresh: the spinner shows while the list is pulled down past its top.
        Rectangle {
            objectName: "pagedPullIndicator"
            parent: list
            visible: list.scrollOffset < -8
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 36
            height: 36
            radius: 18
            color: AppTheme.bgCard
            CircularLoader { anchors.centerIn: parent; size: 22; strokeWidth: 2.5; color: "#FF3D4A94" }
        }

        // The last row while the next page loads. It is no footer: a footer component of
        // this file cannot be made beside the page's delegate (Qt 6.4).
        PaginationLoadingIndicator {
            id: spinner
            objectName: "pagedSpinner"
            parent: list.contentItem
            y: list.originY + list.contentHeight
            width: list.width - list.leftMargin - list.rightMargin
            visible: !!root.controller && root.controller.loadingMore
        }
    }
}
