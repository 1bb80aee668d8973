pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// The recent posts of an account: the skeleton, error with Retry, empty and list states, the
// one expanded post with its comments, and the dialogs the posts open. Every decision is the
// list controller's; a focused post is scrolled into view by the enclosing flickable.
ColumnLayout {
    id: root
    objectName: "socialPostList"
    required property SocialPostListController list
    property Flickable flickable: null
    spacing: 16

    Connections {
        target: root.list
        function onDeleteAsked(commentId) {
            deleteDialog.commentId = commentId
            deleteDialog.open()
        }
        function onVideoDialogAsked(player) {
            videoDialog.player = player
            videoDialog.open()
        }
        function onInsightsAsked(insights) {
            insightsSheet.insights = insights
            insightsSheet.show()
        }
        function onScrollToPostAsked(row) {
            const card = cards.itemAt(row)
            if (!card || !root.flickable) return
            const y = card.mapToItem(root.flickable.contentItem, 0, 0).y
            scrollAnimation.to = root.list.scrollTarget(y, card.height, root.flickable.height, root.flickable.contentHeight)
            scrollAnimation.restart()
        }
    }
    NumberAnimation {
        id: scrollAnimation
        target: root.flickable
        property: "contentY"
        duration: 350
        easing.type: Easing.OutCubic
    }

    // Loading: three skeleton cards.
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: skeletonsColumn
        Layout.fillWidth: true
        visible: skeletonsRepeater.count > 0
        spacing: 16
        Repeater {
            id: skeletonsRepeater
            model: root.list.view === PageView.Loading ? 3 : 0
            delegate: CleanContainer {
                objectName: "postSkeleton"
                width: skeletonsColumn.width
                height: Math.ceil(implicitHeight)
                padding: 12
                spacing: 8
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 14; radius: 4; color: AppTheme.bgTertiary }
                Rectangle { Layout.preferredWidth: 200; Layout.preferredHeight: 14; radius: 4; color: AppTheme.bgTertiary }
            }
        }
    }

    CleanContainer {
        objectName: "postsError"
        Layout.fillWidth: true
        visible: root.list.view === PageView.Error
        padding: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon { name: "warning"; size: 20; color: AppTheme.warningClr }
            Text {
                objectName: "postsErrorText"
                Layout.fillWidth: true
                text: root.list.error
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "postsRetry"
                text: qsTr("Retry")
                textColor: AppTheme.accent
                horizontalPadding: 8
                verticalPadding: 4
                onClicked: root.list.retry()
            }
        }
    }

    ColumnLayout {
        objectName: "postsEmpty"
        Layout.fillWidth: true
        Layout.topMargin: 32
        visible: root.list.view === PageView.Empty
        spacing: 8
        Icon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 40; color: AppTheme.txtTertiary }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No posts yet")
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtTertiary
        }
    }

    Text {
        visible: root.list.view === PageView.Ready
        text: qsTr("Recent Posts")
        textFormat: Text.PlainText
        font: AppTheme.font(13, 700, 0.6)
        color: AppTheme.txtSecondary
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: cardsColumn
        Layout.fillWidth: true
        visible: cards.count > 0
        spacing: 16
        Repeater {
            id: cards
            model: root.list.view === PageView.Ready ? root.list.posts : null
            delegate: PostCard {
                id: card
                required property int index
                width: cardsColumn.width
                height: Math.ceil(implicitHeight)
                list: root.list
                objectName: "postCard" + index
                onCarouselAsked: (images, at) => {
                    carousel.images = images
                    carousel.openAt(at)
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "deleteCommentDialog"
        property string commentId
        title: qsTr("Delete comment?")
        body: qsTr("This cannot be undone.")
        confirmLabel: qsTr("Delete")
        destructive: true
        onFinished: result => {
            if (result === true) root.list.confirmDelete(deleteDialog.commentId)
        }
    }
    ImageCarouselDialog {
        id: carousel
        list: root.list
    }
    VideoPlayerDialog {
        id: videoDialog
        onClosed: {
            videoDialog.player = null
            root.list.closeVideo()
        }
    }
    PostInsightsSheet {
        id: insightsSheet
    }
}
