pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One notification: a type icon, title, body and age; unread ones are filled, bolder and dotted.
Item {
    id: root
    property string title
    property string body
    property date time
    property bool isRead: false
    property var type: null
    property int ageTick: 0
    readonly property string ageText: root.ageTick >= 0 ? RowLabels.relativeTime(root.time) : ""
    readonly property color unreadColor: "#8B7BB8"
    signal tapped()

    implicitWidth: 420
    implicitHeight: layout.implicitHeight + 40

    Rectangle {
        objectName: "notificationFill"
        anchors.fill: parent
        color: root.isRead ? AppTheme.transparent : AppTheme.bgSecondary
    }
    // The ink surface's hover tint.
    Rectangle {
        anchors.fill: parent
        radius: ripple.radius
        color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
    }
    InkRipple { id: ripple }
    RowLayout {
        id: layout
        x: 20
        y: 20
        width: root.width - 40
        spacing: 0
        Icon {
            objectName: "notificationIcon"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: RowLabels.notificationIcon(root.type)
            size: 22
            color: root.isRead ? AppTheme.txtTertiary : root.unreadColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            spacing: 0
            Text {
                objectName: "notificationTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(17, root.isRead ? 400 : 500, 0.2)
                lineHeight: 1.3
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(14, 300, 0.25)
                lineHeight: 1.5
                color: AppTheme.txtSecondary
            }
            Text {
                Layout.topMargin: 8
                text: root.ageText
                textFormat: Text.PlainText
                font: AppTheme.font(11, 300, 0.6)
                color: AppTheme.txtTertiary
            }
        }
        Rectangle {
            objectName: "unreadDot"
            visible: !root.isRead
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 12
            Layout.topMargin: 8
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: root.unreadColor
        }
    }
    MouseArea {
        id: rowMouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
