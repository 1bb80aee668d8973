pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social

// One comment or reply: avatar, author and age, the text (italic when hidden), its actions and
// the reply field. A reply made on the spot offers no action until the comments are read again.
Item {
    id: root
    required property SocialPostListController list
    required property int index
    required property string commentId
    required property string author
    required property bool hasAuthor
    required property string letter
    required property string text
    required property string timeText
    required property int likeCount
    required property bool hidden
    required property int depth
    required property bool canReply
    required property bool hasActions
    property bool showReply: false
    property bool sending: false
    objectName: "commentTile_" + root.commentId
    implicitHeight: row.implicitHeight + 20

    Connections {
        target: root.list
        function onReplyFinished(commentId, sent) {
            if (commentId !== root.commentId) return
            root.sending = false
            if (sent) {
                replyField.text = ""
                root.showReply = false
            }
        }
    }

    RowLayout {
        id: row
        x: 32 * root.depth
        width: root.width - x
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: AppTheme.bgTertiary
            Text {
                objectName: "commentLetter"
                anchors.centerIn: parent
                text: root.letter
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "commentAuthor"
                    visible: root.hasAuthor
                    text: root.author
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: AppTheme.txtPrimary
                }
                Item { Layout.fillWidth: true }
                Text {
                    visible: root.timeText.length > 0
                    text: root.timeText
                    textFormat: Text.PlainText
                    font: AppTheme.font(11)
                    color: AppTheme.txtTertiary
                }
            }
            Text {
                objectName: "commentText"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.italic: root.hidden
                lineHeight: 1.5
                color: root.hidden ? AppTheme.txtTertiary : AppTheme.txtPrimary
            }
            RowLayout {
                Layout.topMargin: 8
                spacing: 16
                RowLayout {
                    objectName: "commentLikes"
                    visible: root.likeCount > 0
                    spacing: 4
                    Icon { name: "heartHandshake"; size: 13; color: AppTheme.txtTertiary }
                    Text { text: String(root.likeCount); textFormat: Text.PlainText; font: AppTheme.font(11); color: AppTheme.txtTertiary }
                }
                Text {
                    objectName: "replyAction"
                    visible: root.canReply
                    text: root.showReply ? qsTr("Cancel") : qsTr("Reply")
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 600)
                    color: AppTheme.accent
                    TapHandler { onTapped: root.showReply = !root.showReply }
                }
                Text {
                    objectName: "hideAction"
                    visible: root.hasActions
                    text: root.hidden ? qsTr("Unhide") : qsTr("Hide")
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 600)
                    color: AppTheme.txtTertiary
                    TapHandler { onTapped: root.list.setHidden(root.commentId, !root.hidden) }
                }
                Text {
                    objectName: "deleteAction"
                    visible: root.hasActions
                    text: qsTr("Delete")
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 600)
                    color: AppTheme.criticalRed
                    TapHandler { onTapped: root.list.askDelete(root.commentId) }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: root.showReply
                spacing: 8
                ElegantTextField {
                    id: replyField
                    objectName: "replyField"
                    Layout.fillWidth: true
                    hint: qsTr("Write a reply...")
                    enabled: !root.sending
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    onFieldSubmitted: root.send()
                }
                BusyIndicator {
                    visible: root.sending
                    running: visible
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                }
                Item {
                    objectName: "sendReply"
                    visible: !root.sending
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    Icon { anchors.centerIn: parent; name: "send"; size: 18; color: AppTheme.accent }
                    TapHandler { onTapped: root.send() }
                }
            }
        }
    }

    function send() {
        root.sending = root.list.sendReply(root.commentId, replyField.text)
    }
}
