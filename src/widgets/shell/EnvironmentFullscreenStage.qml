pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// One live tile over the whole window on black, its title at the top left and a close button
// at the top right. It takes the keyboard focus when it opens, so Escape closes it at once.
Popup {
    id: root
    objectName: "environmentFullscreen"
    property Component tile: null
    property string title

    parent: Overlay.overlay
    x: 0
    y: 0
    width: Overlay.overlay ? Overlay.overlay.width : 0
    height: Overlay.overlay ? Overlay.overlay.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { color: AppTheme.black }
    background: Rectangle { color: AppTheme.black }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 200 } }

    ModalPresenceGuard { active: root.visible }

    contentItem: Item {
        // Made while the stage shows: a closed stage plays nothing.
        Loader {
            objectName: "fullscreenTile"
            anchors.centerIn: parent
            active: root.visible
            sourceComponent: root.tile
        }
        Text {
            objectName: "fullscreenTitle"
            x: 20
            y: 16
            text: root.title
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.white
        }
        ShellIconButton {
            objectName: "fullscreenClose"
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 8
            iconName: "close"
            iconColor: AppTheme.white
            tooltip: "Exit full screen (Esc)"
            onTapped: root.close()
        }
    }
}
