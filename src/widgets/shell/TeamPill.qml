import QtQuick
import Morvane

// "Working for: <leader>" in the centre of the shell's top bar; a tap opens the team switcher
// under it. Nothing shows for a user without teams. The compact form (the phone's header) has
// no label and no hover, and hands its tap to its owner (`tapped`) instead of opening the popup.
Item {
    id: root
    objectName: "teamPill"
    property bool compact: false
    signal tapped()
    visible: teams.pillShown
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 32

    TeamSwitcherModel {
        id: teams
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: (root.compact ? mouse.pressed : mouse.containsMouse) ? AppTheme.bgCard : AppTheme.bgSecondary
        border.width: 0.5
        border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.15)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: AppTheme.avatarBg
            Text {
                anchors.centerIn: parent
                text: teams.workingFor.length > 0 ? teams.workingFor.charAt(0).toUpperCase() : ""
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600)
                color: AppTheme.avatarFg
            }
        }
        Text {
            objectName: "teamPillText"
            anchors.verticalCenter: parent.verticalCenter
            text: (root.compact ? "" : "Working for: ") + teams.workingFor
            textFormat: Text.PlainText
            font: AppTheme.font(13, 500)
            color: AppTheme.txtPrimary
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: !root.compact
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (root.compact) {
                root.tapped()
                return
            }
            popup.active = true
            if (popup.made) popup.made.show()
        }
    }
    // Made the first time it is opened and kept: most sessions never open it.
    Loader {
        id: popup
        active: false
        source: "TeamSwitcherPopup.qml"
        // The popup, untyped: naming its type would load it (and its controls) with the bar.
        readonly property var made: popup.item
        onLoaded: popup.made.anchorItem = root
    }
}
