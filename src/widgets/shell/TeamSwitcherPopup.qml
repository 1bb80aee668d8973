pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The teams the user works for, under the team pill: a search over leader names and e-mails,
// one row per team (the active one checked) and the personal workspace row. Choosing another
// workspace closes the popup and switches to it.
Popup {
    id: root
    objectName: "teamSwitcherPopup"
    property Item anchorItem

    function show() {
        if (!root.anchorItem || !root.anchorItem.visible) return
        const origin = root.anchorItem.mapToItem(Overlay.overlay, 0, 0)
        const at = ShellFrameLayout.teamSwitcherOrigin(Qt.rect(origin.x, origin.y, root.anchorItem.width,
                                                                root.anchorItem.height), root.width)
        if (isNaN(at.x)) return
        root.x = at.x
        root.y = at.y
        root.teams.query = ""
        root.open()
    }

    parent: Overlay.overlay
    modal: true
    dim: false
    Overlay.modal: Item {}
    width: 360
    height: Math.min(400, column.implicitHeight)
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // The popup's own search over the root's teams.
    readonly property TeamSwitcherModel teams: KitParts.teamSwitcher(root)

    background: Item {
        BoxShadow {
            anchors.fill: parent
            radius: 12
            shadows: AppTheme.shadowThemedMd
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: AppTheme.bgCard
        }
    }

    contentItem: Column {
        id: column
        width: root.width
        Item {
            width: parent.width
            height: 44
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Switch Team"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "teamSwitcherCount"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.teams.count
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400)
                color: AppTheme.txtTertiary
            }
        }
        Rectangle {
            width: parent.width
            height: 0.5
            color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1)
        }
        Item {
            width: parent.width
            height: 52
            Rectangle {
                anchors.fill: parent
                anchors.margins: 8
                radius: 8
                color: AppTheme.bgSecondary
                TextInput {
                    id: search
                    objectName: "teamSwitcherSearch"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    verticalAlignment: TextInput.AlignVCenter
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtPrimary
                    clip: true
                    onTextEdited: root.teams.query = search.text
                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        visible: search.text.length === 0
                        text: "Search teams"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400)
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: Math.min(list.contentHeight + 8, 220)
            visible: root.teams.count > 0
            ListView {
                id: list
                objectName: "teamSwitcherList"
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                spacing: 4
                clip: true
                model: root.teams
                delegate: Item {
                    id: row
                    required property int index
                    required property string leaderName
                    required property string leaderEmail
                    required property string initial
                    required property string roleName
                    required property string permissions
                    required property bool active
                    objectName: "teamRow"
                    width: ListView.view.width
                    height: 64
                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        radius: 8
                        color: rowMouse.containsMouse && !row.active ? AppTheme.bgSecondary : AppTheme.transparent
                    }
                    Rectangle {
                        id: square
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        radius: 6
                        color: AppTheme.bgSecondary
                        gradient: row.active ? activeGradient : null
                        Text {
                            anchors.centerIn: parent
                            text: row.initial
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: row.active ? AppTheme.white : AppTheme.txtSecondary
                        }
                    }
                    Column {
                        anchors.left: square.right
                        anchors.leftMargin: 12
                        anchors.right: check.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: row.leaderName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            width: parent.width
                            text: row.leaderEmail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(12, 400)
                            color: AppTheme.txtSecondary
                        }
                        Row {
                            spacing: 4
                            Repeater {
                                model: [{ text: row.roleName, tone: AppTheme.txtSecondary },
                                        { text: row.permissions, tone: AppTheme.txtTertiary }]
                                delegate: Rectangle {
                                    id: badge
                                    required property var modelData
                                    width: badgeText.implicitWidth + 8
                                    height: badgeText.implicitHeight + 2
                                    radius: 4
                                    color: AppTheme.withOpacity(badge.modelData.tone, 0.1)
                                    Text {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: badge.modelData.text
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(9, 500)
                                        color: badge.modelData.tone
                                    }
                                }
                            }
                        }
                    }
                    Icon {
                        id: check
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.active
                        name: "check"
                        size: 16
                        color: AppTheme.approvedClr
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: row.active ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onClicked: if (root.teams.select(row.index)) root.close()
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 60
            visible: root.teams.count === 0
            Text {
                objectName: "teamSwitcherEmpty"
                anchors.centerIn: parent
                text: "No teams match your search"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 400)
                color: AppTheme.txtSecondary
            }
        }
        Rectangle {
            width: parent.width
            height: 0.5
            color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1)
        }
        Item {
            objectName: "personalRow"
            width: parent.width
            height: 60
            Rectangle {
                anchors.fill: parent
                anchors.margins: 8
                radius: 8
                color: AppTheme.withOpacity(AppTheme.infoBlue, 0.05)
            }
            Rectangle {
                id: personalSquare
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                radius: 6
                color: AppTheme.withOpacity(AppTheme.infoBlue, 0.1)
                Icon {
                    anchors.centerIn: parent
                    name: "user"
                    size: 16
                    color: AppTheme.infoBlue
                }
            }
            Column {
                anchors.left: personalSquare.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "My Personal Account"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.infoBlue
                }
                Text {
                    objectName: "personalSubtitle"
                    text: root.teams.personalSubtitle
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 400)
                    color: AppTheme.txtSecondary
                }
            }
            Icon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: root.teams.personalActive ? "check" : "arrowRight"
                size: 16
                color: root.teams.personalActive ? AppTheme.approvedClr : AppTheme.withOpacity(AppTheme.infoBlue, 0.6)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: root.teams.personalActive ? Qt.ArrowCursor : Qt.PointingHandCursor
                onClicked: if (root.teams.selectPersonal()) root.close()
            }
        }
    }

    Gradient {
        id: activeGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.schemePrimary }
        GradientStop { position: 1; color: AppTheme.schemeSecondary }
    }
}
