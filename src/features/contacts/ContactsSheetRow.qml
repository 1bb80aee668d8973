import QtQuick
import Morvane

// One row of the contacts page's sheets: an icon (in a tinted tile when there is a subtitle),
// the title and an optional subtitle; the whole row is one tap target.
Item {
    id: root
    property string iconName
    property color tint: AppTheme.txtPrimary
    property string title
    property string subtitle
    signal tapped()
    implicitHeight: root.subtitle.length > 0 ? 64 : 48

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
    }
    Rectangle {
        id: tile
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: root.subtitle.length > 0 ? 40 : 24
        height: width
        radius: 10
        color: root.subtitle.length > 0 ? AppTheme.withOpacity(root.tint, 0.1) : AppTheme.transparent
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: 20
            color: root.tint
        }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
            font: AppTheme.font(15, 500)
        }
        Text {
            width: parent.width
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 400)
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
