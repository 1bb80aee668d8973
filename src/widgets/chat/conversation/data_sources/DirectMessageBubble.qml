pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One message of a direct-message thread: the user's own side at the trailing edge, the other
// party's at the leading edge with its sender's name; a message the platform cannot show here
// reads as such.
Item {
    id: root
    objectName: "directMessageBubble"
    property string text
    property bool outgoing: false
    property bool unsupported: false
    property string senderName

    implicitHeight: bubble.height + (sender.visible ? sender.implicitHeight + 4 : 0) + 12

    Text {
        id: sender
        objectName: "directMessageSender"
        visible: !root.outgoing && root.senderName.length > 0
        x: 4
        text: root.senderName
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500)
        color: AppTheme.txtSecondary
    }
    Rectangle {
        id: bubble
        objectName: "directMessageBody"
        y: sender.visible ? sender.implicitHeight + 4 : 0
        x: root.outgoing ? root.width - width : 0
        width: Math.min(root.width * 0.8, measure.implicitWidth + 32)
        height: body.implicitHeight + 20
        radius: 16
        color: root.outgoing ? AppTheme.chatBubbleUser : AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        TextEdit {
            id: body
            objectName: "directMessageText"
            x: 16
            y: 10
            width: bubble.width - 32
            text: root.unsupported ? qsTr("This message can't be shown here.") : root.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: AppTheme.font(15)
            color: root.unsupported ? AppTheme.txtSecondary : AppTheme.txtPrimary
        }
    }
    Text {
        id: measure
        visible: false
        text: body.text
        textFormat: Text.PlainText
        font: body.font
    }
}
