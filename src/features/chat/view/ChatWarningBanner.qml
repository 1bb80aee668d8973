pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// The reminder above an empty chat that the assistant can be wrong. Hidden, it takes no
// space; it fades in and out.
Item {
    id: root
    objectName: "chatWarningBanner"
    property bool shown: false
    property string text
    implicitHeight: shown ? card.height + 20 : 0
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 300 } }

    Rectangle {
        id: card
        x: 16
        y: 12
        width: root.width - 32
        height: label.implicitHeight + 24
        radius: 14
        color: AppTheme.hitlCardBg
        border.width: 0.5
        border.color: AppTheme.hitlBorderColor
        Icon {
            id: icon
            x: 16
            y: 12
            name: "circleAlert"
            size: 18
            color: AppTheme.hitlHeaderColor
        }
        Text {
            id: label
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 12
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.45
            font: AppTheme.font(13, 400, -0.1)
            color: AppTheme.warmTextBodyClr
        }
    }
}
