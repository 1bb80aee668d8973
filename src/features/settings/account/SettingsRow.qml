import QtQuick
import QtQuick.Layouts
import Morvane

// A full-width row: an icon tile, a title over a subtitle, and a trailing icon; tappable.
Rectangle {
    id: root
    property string iconName
    property string title
    property string subtitle
    property string trailingIcon: "chevronRight"
    property real tileSize: 40
    signal tapped()
    implicitHeight: Math.max(root.tileSize, texts.implicitHeight) + 24
    radius: 8
    color: mouse.containsMouse ? AppTheme.bgSecondary : AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight
    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            Layout.preferredWidth: root.tileSize
            Layout.preferredHeight: root.tileSize
            radius: 8
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: root.tileSize / 2
                color: AppTheme.txtPrimary
            }
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: root.objectName + "Title"
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(15, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: root.objectName + "Subtitle"
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(13, 400)
                color: AppTheme.txtSecondary
            }
        }
        Icon {
            visible: root.trailingIcon.length > 0
            name: root.trailingIcon
            size: 16
            color: root.trailingIcon === "check" ? AppTheme.accent : AppTheme.txtTertiary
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
