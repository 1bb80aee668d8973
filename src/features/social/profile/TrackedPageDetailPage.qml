pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// One tracked Facebook page or Instagram account, pushed over the shell by its tracker list:
// the header from the tracked record, then its latest public posts, in a centred column 800
// wide, under a pull-to-refresh.
RoutedPage {
    id: root
    objectName: "trackedPageDetailPage"
    required property TrackedPageDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true

        Flickable {
            id: scroller
            objectName: "trackedPageScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            readonly property real inset: Math.max(24, (width - 800) / 2)
            onDragEnded: if (contentY < -64 && !root.controller.loading) root.controller.refresh()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -scroller.contentY - height
                pulled: -scroller.contentY
                threshold: 64
                color: AppTheme.accent
                refreshing: root.controller.loading && scroller.contentY < 0
                visible: refreshing || scroller.contentY < 0
            }

            ColumnLayout {
                id: body
                x: scroller.inset
                y: 20
                width: scroller.width - 2 * scroller.inset
                spacing: 24

                SocialProfileCard {
                    objectName: "trackedHeader"
                    Layout.fillWidth: true
                    header: true
                    record: root.controller.record
                    platform: root.controller.headerPlatform
                }
                SocialPostList {
                    Layout.fillWidth: true
                    list: root.controller.postList
                    flickable: scroller
                }
                Item { Layout.preferredHeight: 24 }
            }
        }
    }
}
