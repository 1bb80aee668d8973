import QtQuick
import Morvane
import Morvane.Onboarding

// One way to fill in the background: a tinted tile with its mark, the title over the subtitle,
// and a chevron; the whole row is tappable.
Item {
    id: root
    property string iconName
    property string title
    property string subtitle
    property bool recommended: false
    readonly property color markColor: root.recommended ? AppTheme.accent : AppTheme.txtSecondary
    signal tapped()

    implicitHeight: Math.max(40, texts.implicitHeight) + 16

    Rectangle {
        id: tile
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 8
        color: root.recommended ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.withOpacity(AppTheme.txtTertiary, 0.08)
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: 20
            color: root.markColor
        }
    }
    Column {
        id: texts
        x: tile.width + 16
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - x - 8 - 16
        spacing: 4
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.title
            textFormat: Text.PlainText
            font: AppTheme.font(16, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.subtitle
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtSecondary
        }
    }
    Icon {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronRight"
        size: 16
        color: root.markColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
