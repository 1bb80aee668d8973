pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social

// The comments of the expanded post: the spinner while they load, "No comments", or the sort
// row over one tile per comment and reply.
ColumnLayout {
    id: root
    objectName: "commentsSection"
    required property SocialPostListController list
    spacing: 0

    BusyIndicator {
        objectName: "commentsSpinner"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        visible: root.list.loadingComments
        running: visible
    }
    Text {
        objectName: "noComments"
        visible: !root.list.loadingComments && root.list.commentCount === 0
        text: qsTr("No comments")
        textFormat: Text.PlainText
        font: AppTheme.font(13)
        color: AppTheme.txtTertiary
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 12
        visible: !root.list.loadingComments && root.list.commentCount > 0
        Text {
            objectName: "commentCountText"
            Layout.fillWidth: true
            text: root.list.commentCountText
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "sortButton"
            text: root.list.sortLabel
            iconName: "list"
            horizontalPadding: 8
            verticalPadding: 4
            onClicked: root.list.flipOrder()
        }
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: commentsColumn
        Layout.fillWidth: true
        visible: commentsRepeater.count > 0
        spacing: 0
        Repeater {
            id: commentsRepeater
            model: root.visible && !root.list.loadingComments ? root.list.comments : null
            delegate: CommentTile {
                list: root.list
                width: commentsColumn.width
                height: Math.ceil(implicitHeight)
            }
        }
    }
}
