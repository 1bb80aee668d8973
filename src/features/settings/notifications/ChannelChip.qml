import QtQuick
import Morvane

// A channel that stays silent in quiet hours: accent-tinted with a check while selected.
Rectangle {
    id: root
    property string label
    property bool selected
    signal tapped()
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: root.selected ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.transparent
    border.width: 1
    border.color: root.selected ? AppTheme.accent : AppTheme.bdrLight
    Behavior on color {
        ColorAnimation { duration: 120 }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.selected ? "check" : "plus"
            size: 14
            color: root.selected ? AppTheme.accent : AppTheme.txtSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(13, root.selected ? 600 : 400)
            color: root.selected ? AppTheme.accent : AppTheme.txtPrimary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
