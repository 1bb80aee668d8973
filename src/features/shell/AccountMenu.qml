import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Shell

// The account menu over the rail's foot: the name, the e-mail and "Sign out".
Popup {
    id: menu
    // The signed-in user, from the shell.
    required property UserAvatarModel avatar
    objectName: "accountMenu"
    parent: Overlay.overlay
    modal: true
    dim: true
    Overlay.modal: Rectangle { color: AppTheme.withOpacity(AppTheme.black, 0.05) }
    x: 80
    y: (parent ? parent.height : 0) - height - 24
    width: Math.min(280, Math.max(200, content.implicitWidth + 32))
    padding: 16

    background: Rectangle {
        radius: 8
        color: AppTheme.bgCard
        BoxShadow {
            anchors.fill: parent
            z: -1
            radius: 8
            shadows: AppTheme.elevationShadow(8)
        }
    }
    contentItem: Column {
        id: content
        spacing: 8
        Text {
            objectName: "accountMenuName"
            width: parent.width
            text: menu.avatar.displayName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(16, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "accountMenuEmail"
            visible: menu.avatar.email.length > 0
            width: parent.width
            text: menu.avatar.email
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(14, 400)
            color: AppTheme.txtSecondary
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
        }
        Item {
            objectName: "accountMenuSignOut"
            width: parent.width
            height: 36
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Icon {
                    name: "logOut"
                    size: 16
                    color: AppTheme.schemeError
                }
                Text {
                    text: "Sign out"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 500)
                    color: AppTheme.schemeError
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    menu.close()
                    menu.avatar.signOut()
                }
            }
        }
    }
}
