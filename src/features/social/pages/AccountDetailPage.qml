pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// "/your-activity/<platform>/<id>": one connected account, its profile and its recent posts,
// under a pull-to-refresh; a platform without a detail view shows its placeholder.
RoutedPage {
    id: root
    objectName: "accountDetailPage"
    required property AccountDetailController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true

        ColumnLayout {
            objectName: "unsupportedPlaceholder"
            anchors.centerIn: parent
            visible: !root.controller.supported
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 32
                color: AppTheme.bgTertiary
                Image {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    sourceSize.width: 28
                    sourceSize.height: 28
                    source: root.controller.iconSource
                }
            }
            Text {
                objectName: "placeholderTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.placeholderTitle
                textFormat: Text.PlainText
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Detail view coming soon")
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
        }

        Flickable {
            id: scroller
            objectName: "accountScroller"
            anchors.fill: parent
            visible: root.controller.supported
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            readonly property real inset: Math.max(24, (width - 800) / 2)
            onDragEnded: if (contentY < -64 && !root.controller.refreshing) root.controller.refresh()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -scroller.contentY - height
                pulled: -scroller.contentY
                threshold: 64
                refreshing: root.controller.refreshing
                visible: refreshing || scroller.contentY < 0
            }

            ColumnLayout {
                id: body
                x: scroller.inset
                y: 20
                width: scroller.width - 2 * scroller.inset
                spacing: 24

                ProfileSkeleton {
                    Layout.fillWidth: true
                    visible: root.controller.profile === AccountDetailController.Loading
                }
                ProfileErrorRow {
                    Layout.fillWidth: true
                    visible: root.controller.profile === AccountDetailController.Error
                    text: root.controller.profileError
                    onRetry: root.controller.retryProfile()
                }
                ProfileHeader {
                    objectName: "profileHeader"
                    Layout.fillWidth: true
                    visible: root.controller.profile === AccountDetailController.Ready
                    pictureUrl: root.controller.pictureUrl
                    name: root.controller.name
                    letter: root.controller.letter
                    bio: root.controller.bio
                    stats: root.controller.stats
                }
                SocialPostList {
                    Layout.fillWidth: true
                    list: root.controller.postList
                    flickable: scroller
                }
            }
        }
    }
}
