import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Shell

// The signed-in user's initials at the foot of the rail; a click opens the account menu with
// the name, the e-mail and "Sign out".
RightTooltip {
    id: root
    // The signed-in user, from the shell.
    required property UserAvatarModel avatar
    objectName: "userAvatarSlot"
    message: root.avatar.displayName
    // Made at the first click and kept: most starts never open it. Named by its file, so that
    // the window's first load does not load it either.
    property T.Popup menu: null
    function openMenu() {
        if (!root.menu) root.menu = Qt.createComponent("AccountMenu.qml").createObject(root, { avatar: root.avatar }) as T.Popup
        root.menu.open()
    }


    Rectangle {
        width: 44
        height: 44
        radius: 6
        color: mouse.containsMouse ? AppTheme.bgCard : AppTheme.transparent
        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            color: AppTheme.avatarBg
            Text {
                objectName: "userAvatarInitials"
                anchors.centerIn: parent
                text: root.avatar.initials
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.avatarFg
            }
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openMenu()
        }
    }
}
