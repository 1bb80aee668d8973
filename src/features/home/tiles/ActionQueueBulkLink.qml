import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A bulk operator above the rows: its label, the server's count in a pill and an arrow; drawn
// in the secondary colour and inert when the count is 0.
Item {
    id: root
    // {label, count, enabled} of the card.
    property var op: ({})
    property color accent: AppTheme.accent
    readonly property bool enabled_: root.op.enabled === true
    readonly property color tint: root.enabled_ ? root.accent : AppTheme.txtSecondary
    signal tapped()
    implicitHeight: 30
    RowLayout {
        anchors.fill: parent
        spacing: 8
        Text {
            text: root.op.label || ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: root.tint
            elide: Text.ElideRight
            Layout.fillWidth: false
        }
        Rectangle {
            implicitWidth: count.implicitWidth + 12
            implicitHeight: count.implicitHeight + 4
            radius: height / 2
            color: AppTheme.withOpacity(root.tint, 0.12)
            Text {
                id: count
                anchors.centerIn: parent
                text: String(root.op.count || 0)
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600)
                color: root.tint
            }
        }
        Item { Layout.fillWidth: true }
        Icon { visible: root.enabled_; name: "arrowRight"; size: 14; color: root.accent }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled_
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
