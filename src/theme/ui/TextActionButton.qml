pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A flat button that only tints on hover and press: secondary and destructive actions beside
// a primary button, and compact actions in rows and headers. The label keeps the caller's
// font and colour in every state; a disabled button only stops tinting and reacting.
Item {
    id: root
    property string text
    property string iconName
    property color textColor: AppTheme.txtSecondary
    property font font: AppTheme.font(14, 600, 0.2)
    property real horizontalPadding: 16
    property real verticalPadding: 8
    property color pressedColor: AppTheme.textActionPressed
    property color hoverColor: AppTheme.textActionHover
    property real borderRadius: 4
    property bool destructive: false

    readonly property bool hovered: root.enabled && mouse.containsMouse
    readonly property bool pressed: root.enabled && mouse.containsPress

    signal clicked()

    implicitWidth: row.implicitWidth + 2 * root.horizontalPadding
    implicitHeight: row.implicitHeight + 2 * root.verticalPadding

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: root.borderRadius
        color: !root.enabled ? AppTheme.transparent
             : root.pressed ? (root.destructive ? AppTheme.destructivePressed : root.pressedColor)
             : root.hovered ? (root.destructive ? AppTheme.destructiveHover : root.hoverColor)
             : AppTheme.transparent
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: root.iconName.length > 0
            name: root.iconName
            size: 16
            color: label.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
    }
}
