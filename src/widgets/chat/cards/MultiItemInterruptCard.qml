pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Stand-in of the multi-item interrupt card: its header text on the card surface.
Item {
    id: root
    objectName: "multiItemInterruptCard"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    implicitWidth: 200
    implicitHeight: frame.height
    Rectangle {
        id: frame
        width: root.width
        height: label.implicitHeight + 32
        radius: 14
        color: AppTheme.hitlCardBg
        border.width: 0.5
        border.color: AppTheme.hitlBorderColor
        Text {
            id: label
            x: 16
            y: 16
            width: frame.width - 32
            text: root.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtPrimary
        }
    }
}
