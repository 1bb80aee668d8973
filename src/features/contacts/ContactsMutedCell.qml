import QtQuick
import QtQuick.Controls
import Morvane

// A table cell of secondary text: one line cut with an ellipsis and the whole text as a tooltip,
// or a faint em dash when there is nothing to show.
Item {
    id: root
    property string text
    implicitHeight: label.implicitHeight

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text.length > 0 ? root.text : "\u2014"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.text.length > 0 ? AppTheme.txtSecondary : AppTheme.withOpacity(AppTheme.txtTertiary, 0.3)
        font: AppTheme.font(14, 400)
    }
    HoverHandler {
        id: hover
        enabled: root.text.length > 0
    }
    ToolTip.visible: hover.hovered && label.truncated
    ToolTip.delay: 500
    ToolTip.text: root.text
}
