import QtQuick
import Morvane

// One of the window's caption buttons: a 46 x 52 area with a 16 px glyph, coloured by its
// hover and press state (CaptionColors). Leaving the button clears both states.
Item {
    id: root
    property string iconName
    property bool isClose: false
    property bool hovered: false
    property bool pressed: false
    signal tapped()

    width: 46
    height: 52

    Rectangle {
        objectName: "captionButtonBackground"
        anchors.fill: parent
        color: CaptionColors.background(root.isClose, root.hovered, root.pressed, AppTheme.isDark)
    }
    Icon {
        objectName: "captionButtonIcon"
        anchors.centerIn: parent
        name: root.iconName
        size: 16
        color: CaptionColors.icon(root.isClose, root.hovered, root.pressed, AppTheme.isDark)
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: root.hovered = true
        onExited: {
            root.hovered = false
            root.pressed = false
        }
        onPressed: root.pressed = true
        onReleased: root.pressed = false
        onCanceled: root.pressed = false
        onClicked: root.tapped()
    }
}
