pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// One message of a direct-message thread. The user's own side sits at the trailing edge in the
// brand accent with white text; the other party's at the leading edge on the card colour, after
// the sender's initial. At most 320 wide, 16 px corners with 4 px at the sender's bottom corner,
// the time under the text. A message the platform does not relay says so.
Item {
    id: root
    objectName: "directMessageBubble"
    property string text
    property bool outgoing: false
    property bool unsupported: false
    property string senderName
    property string timeText

    readonly property color ink: root.outgoing ? AppTheme.onAccent : AppTheme.txtPrimary
    readonly property real avatarSpace: root.outgoing ? 0 : 36

    implicitHeight: Math.max(bubble.height, root.outgoing ? 0 : 28) + 10

    // Kept for the sender's name in tests and readers; the initial shows it.
    Text {
        id: sender
        objectName: "directMessageSender"
        visible: false
        text: root.senderName
        textFormat: Text.PlainText
    }
    Rectangle {
        objectName: "directMessageAvatar"
        visible: !root.outgoing
        width: 28
        height: 28
        radius: 14
        y: bubble.height - height
        color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
        Text {
            anchors.centerIn: parent
            text: root.senderName.length > 0 ? root.senderName.charAt(0).toUpperCase() : "?"
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(12, 600)
        }
    }
    Item {
        id: bubble
        objectName: "directMessageBody"
        x: root.outgoing ? root.width - width : root.avatarSpace
        width: Math.min(320, root.width - root.avatarSpace, Math.max(measure.implicitWidth, time.implicitWidth) + 28)
        height: column.implicitHeight + 16
        // The rounded card, with the corner at the sender's bottom drawn square-ish by a patch.
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: root.outgoing ? AppTheme.accent : AppTheme.bgCard
            border.width: root.outgoing ? 0 : 0.5
            border.color: AppTheme.bdrHairline
        }
        Rectangle {
            width: 16
            height: 16
            radius: 4
            x: root.outgoing ? parent.width - width : 0
            y: parent.height - height
            color: root.outgoing ? AppTheme.accent : AppTheme.bgCard
        }
        Column {
            id: column
            x: 14
            y: 8
            width: bubble.width - 28
            spacing: 2
            Row {
                spacing: 6
                visible: root.unsupported
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "info"
                    size: 14
                    color: root.outgoing ? root.ink : AppTheme.txtSecondary
                }
                Text {
                    objectName: "directMessageUnsupported"
                    text: qsTr("This message format isn't supported")
                    textFormat: Text.PlainText
                    font.family: AppTheme.font(15).family
                    font.pixelSize: 14
                    font.italic: true
                    color: root.outgoing ? root.ink : AppTheme.txtSecondary
                }
            }
            TextEdit {
                id: body
                objectName: "directMessageText"
                visible: !root.unsupported
                width: column.width
                text: root.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: AppTheme.font(15)
                color: root.ink
            }
            Text {
                id: time
                objectName: "directMessageTime"
                anchors.right: parent.right
                text: root.timeText
                textFormat: Text.PlainText
                font: AppTheme.font(11)
                color: root.outgoing ? root.ink : AppTheme.txtTertiary
                opacity: root.outgoing ? 0.8 : 1
            }
        }
    }
    Text {
        id: measure
        visible: false
        text: root.unsupported ? qsTr("This message format isn't supported") + "xxxx" : body.text
        textFormat: Text.PlainText
        font: body.font
    }
}
