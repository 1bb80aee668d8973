import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// A cell's value on one line, cut with an ellipsis; hovering for 400 ms shows the whole value
// above the cell.
Item {
    id: root
    property string value
    property AiryGridConfig config: null
    property color textColor: AppTheme.txtPrimary

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: root.config?.cellInset ?? 10
        anchors.rightMargin: root.config?.cellInset ?? 10
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        verticalAlignment: Text.AlignVCenter
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        font: root.config ? root.config.cellFont : AppTheme.bodyMedium
        color: root.textColor
    }
    HoverHandler { id: hover }
    ToolTip {
        visible: hover.hovered && label.truncated
        delay: 400
        y: -height - 4
        text: root.value
        font: AppTheme.font(11)
        contentItem: Text {
            text: root.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(11)
            color: AppTheme.white
        }
    }
}
