pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// The user's own message: a bubble at the trailing edge that shrinks to its text, the text
// selectable (no caret), and the time label below it.
Item {
    id: root
    objectName: "userMessageBubble"
    property string text
    property string timeLabel
    property bool canEdit: false
    // Off where the message's action row shows the time instead.
    property bool showsTime: true
    readonly property real maxBubbleWidth: root.width

    implicitHeight: bubble.height + (root.showsTime ? 4 + time.implicitHeight : 0)

    Rectangle {
        id: bubble
        objectName: "userBubble"
        anchors.right: parent.right
        width: Math.min(root.maxBubbleWidth, measure.implicitWidth + 33)
        height: body.implicitHeight + 24
        radius: 16
        color: AppTheme.chatBubbleUser
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        TextEdit {
            id: body
            objectName: "userBubbleText"
            x: 16
            y: 12
            width: bubble.width - 32
            text: root.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            cursorVisible: false
            wrapMode: TextEdit.Wrap
            font: AppTheme.font(16)
            color: AppTheme.txtPrimary
            selectionColor: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.28)
            selectedTextColor: AppTheme.txtPrimary
        }
    }
    Text {
        id: measure
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: body.font
    }
    Text {
        id: time
        objectName: "userTimeLabel"
        visible: root.showsTime
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: bubble.bottom
        anchors.topMargin: 4
        text: root.timeLabel
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: AppTheme.txtTertiary
    }
}
