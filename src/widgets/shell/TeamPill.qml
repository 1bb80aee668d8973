import QtQuick
import Morvane

// Whom the user works for, as a chip: the current leader's initial on the team accent (a person
// icon in the own workspace), "Working for: " unless compact, the leader's name or "yourself", and
// a chevron when there is more than one team to switch between. It takes no space at all for a
// user without teams in the own workspace. The desktop form opens the team switcher under it; the
// compact form (the phone's header) hands its tap to its owner (`tapped`).
Item {
    id: root
    objectName: "teamPill"
    property bool compact: false
    readonly property bool hovered: mouse.containsMouse && !root.compact
    signal tapped()
    visible: root.teams.pillShown
    implicitWidth: root.teams.pillShown ? row.implicitWidth + 20 : 0
    implicitHeight: root.teams.pillShown ? 32 : 0

    // The pill's teams, over the root's session and team context.
    readonly property TeamSwitcherModel teams: KitParts.teamSwitcher(root)

    BoxShadow {
        anchors.fill: chip
        radius: chip.radius
        shadows: [{ color: AppTheme.withOpacity(AppTheme.bdrNeutral, root.hovered ? 0.16 : 0.08),
                    x: 0, y: root.hovered ? 3 : 1, blur: root.hovered ? 10 : 4, spread: 0 }]
    }
    Rectangle {
        id: chip
        anchors.fill: parent
        radius: 16
        color: root.compact && mouse.pressed ? AppTheme.bgSecondary : AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, root.hovered ? 0.3 : 0.15)
        Behavior on border.color {
            ColorAnimation { duration: 150 }
        }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            objectName: "teamPillAvatar"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.teams.teamCurrent
            width: 20
            height: 20
            radius: 10
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.approvalAccent }
                GradientStop { position: 1; color: AppTheme.lavender }
            }
            Text {
                objectName: "teamPillInitial"
                anchors.centerIn: parent
                text: root.teams.activeInitial
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600)
                color: AppTheme.white
            }
        }
        Icon {
            objectName: "teamPillPersonIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.teams.teamCurrent
            name: "user"
            size: 16
            color: AppTheme.txtSecondary
        }
        // The label and the name; `text` is what they read together.
        Row {
            objectName: "teamPillText"
            readonly property string text: (root.compact ? "" : "Working for: ") + root.teams.workingFor
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "teamPillLabel"
                visible: !root.compact
                text: "Working for: "
                textFormat: Text.PlainText
                font: AppTheme.font(13, 400)
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "teamPillName"
                width: Math.min(implicitWidth, 180)
                text: root.teams.workingFor
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(13, 600)
                color: AppTheme.txtPrimary
            }
        }
        Icon {
            objectName: "teamPillChevron"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.teams.chevronShown
            name: "chevronDown"
            size: 14
            color: AppTheme.txtSecondary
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
