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
                    sourceSize: Qt.size(28, 28)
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

                Loader {
                    Layout.fillWidth: true
                    sourceComponent: {
                        switch (root.controller.profile) {
                        case AccountDetailController.Loading: return profileSkeleton
                        case AccountDetailController.Error: return profileError
                        case AccountDetailController.Ready: return profileHeader
                        default: return null
                        }
                    }
                }
                SocialPostList {
                    Layout.fillWidth: true
                    list: root.controller.postList
                    flickable: scroller
                }
            }
        }
    }

    Component {
        id: profileSkeleton
        CleanContainer {
            objectName: "profileSkeleton"
            padding: 16
            RowLayout {
                spacing: 12
                Rectangle { Layout.preferredWidth: 56; Layout.preferredHeight: 56; radius: 28; color: AppTheme.bgTertiary }
                ColumnLayout {
                    spacing: 8
                    Rectangle { Layout.preferredWidth: 140; Layout.preferredHeight: 16; radius: 4; color: AppTheme.bgTertiary }
                    Rectangle { Layout.preferredWidth: 200; Layout.preferredHeight: 12; radius: 4; color: AppTheme.bgTertiary }
                }
            }
        }
    }
    Component {
        id: profileError
        CleanContainer {
            padding: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Icon { name: "warning"; size: 20; color: AppTheme.warningClr }
                Text {
                    objectName: "profileErrorText"
                    Layout.fillWidth: true
                    text: root.controller.profileError
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                TextActionButton {
                    objectName: "profileRetry"
                    text: qsTr("Retry")
                    textColor: AppTheme.accent
                    horizontalPadding: 8
                    verticalPadding: 4
                    onClicked: root.controller.retryProfile()
                }
            }
        }
    }
    Component {
        id: profileHeader
        ProfileHeader {
            objectName: "profileHeader"
            pictureUrl: root.controller.pictureUrl
            name: root.controller.name
            letter: root.controller.letter
            bio: root.controller.bio
            stats: root.controller.stats
        }
    }
}
