pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A fully rounded answer button, 40 px high: filled with the approval accent when primary,
// outlined when not; a spinner replaces the label while loading.
Item {
    id: root
    property string text
    property bool primary: false
    property bool loading: false
    signal clicked()

    implicitHeight: 40
    implicitWidth: label.implicitWidth + 32
    opacity: root.enabled || root.loading ? 1 : 0.55

    BoxShadow {
        anchors.fill: parent
        radius: height / 2
        visible: root.primary && !AppTheme.isDark
        shadows: [{ color: AppTheme.withOpacity(AppTheme.accent, 0.25), x: 0, y: 2, blur: 8, spread: 0 }]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: height / 2
        color: root.primary ? AppTheme.accent : AppTheme.transparent
        border.width: root.primary ? 0 : 1
        border.color: AppTheme.withOpacity(AppTheme.accent, 0.45)
        clip: true
        InkRipple {
            id: ripple
            radius: surface.radius
        }
    }
    Text {
        id: label
        anchors.centerIn: parent
        visible: !root.loading
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(14, 600)
        color: root.primary ? AppTheme.white : (AppTheme.isDark ? AppTheme.accent : AppTheme.accentDeep)
    }
    CircularLoader {
        anchors.centerIn: parent
        visible: root.loading
        size: 18
        color: AppTheme.white
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled && !root.loading
        cursorShape: Qt.PointingHandCursor
        onPressed: event => ripple.start(event.x, event.y)
        onClicked: root.clicked()
    }
}
