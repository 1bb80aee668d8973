pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The phone's team switch sheet: a searchable list of the user's teams and the personal
// account. The current team's card is tinted and cannot be picked; a pick asks the host to close
// the sheet, then starts the switch through the switching page.
Item {
    id: root
    objectName: "teamSwitchModal"
    // The list the hosting sheet scrolls.
    readonly property alias scrollTarget: list
    readonly property TeamSwitcherModel model: root.teams
    signal closeRequested()

    // The modal's own search over the root's teams.
    readonly property TeamSwitcherModel teams: KitParts.teamSwitcher(root)
    Binding { target: root.teams; property: "query"; value: search.text }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "teamSwitchTitle"
                    text: "Switch Team"
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: "Select which leader you want to work with"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13, 400)
                    color: AppTheme.txtSecondary
                }
            }
            Rectangle {
                objectName: "teamSwitchClose"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 16
                color: AppTheme.bgSecondary
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 16
                    color: AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.closeRequested()
                }
            }
        }

        PageSearchField {
            id: search
            objectName: "teamSwitchSearch"
            Layout.fillWidth: true
            hintText: "Search teams"
        }

        ListView {
            id: list
            objectName: "teamSwitchList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            model: root.teams
            delegate: Rectangle {
                id: card
                required property int index
                required property string leaderName
                required property string leaderEmail
                required property string initial
                required property string roleName
                required property string permissionsLabel
                required property bool active
                objectName: "teamSwitchCard" + card.index
                width: ListView.view ? ListView.view.width : 0
                height: cardColumn.implicitHeight + 24
                radius: 12
                color: card.active ? AppTheme.withOpacity(AppTheme.approvalAccent, 0.1) : AppTheme.bgCard
                border.width: 1
                border.color: card.active ? AppTheme.withOpacity(AppTheme.approvalAccent, 0.4) : AppTheme.bdrLight
                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            radius: 8
                            color: AppTheme.withOpacity(AppTheme.approvalAccent, 0.12)
                            gradient: card.active ? activeGradient : null
                            Gradient {
                                id: activeGradient
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: AppTheme.approvalAccent }
                                GradientStop { position: 1; color: AppTheme.lavender }
                            }
                            Text {
                                anchors.centerIn: parent
                                text: card.initial
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 700)
                                color: card.active ? AppTheme.white : AppTheme.accentAdapted(AppTheme.approvalAccent, AppTheme.isDark)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: card.leaderName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(15, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.leaderEmail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(13, 400)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        TeamBadge {
                            text: card.roleName
                            tone: AppTheme.accentAdapted(AppTheme.approvalAccent, AppTheme.isDark)
                        }
                        TeamBadge {
                            text: card.permissionsLabel
                            tone: AppTheme.txtSecondary
                        }
                        Item { Layout.fillWidth: true }
                        Icon {
                            visible: card.active
                            name: "circleCheck"
                            size: 14
                            color: AppTheme.successClr
                        }
                        Text {
                            objectName: "teamSwitchCurrent"
                            visible: card.active
                            text: "Current"
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 600)
                            color: AppTheme.successClr
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !card.active
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.closeRequested()
                        root.teams.select(card.index)
                    }
                }
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 12
            Text {
                objectName: "teamSwitchEmpty"
                visible: root.teams.count === 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "No teams match your search"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 400)
                color: AppTheme.txtSecondary
            }
            Rectangle {
                width: parent.width
                height: 1
                color: AppTheme.dividerClr
            }
            Rectangle {
                objectName: "teamSwitchPersonal"
                width: parent.width
                height: 64
                radius: 12
                color: AppTheme.withOpacity(AppTheme.infoBlue, 0.08)
                border.width: 1
                border.color: AppTheme.withOpacity(AppTheme.infoBlue, 0.25)
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: 8
                        color: AppTheme.withOpacity(AppTheme.infoBlue, 0.15)
                        Icon {
                            anchors.centerIn: parent
                            name: "user"
                            size: 18
                            color: AppTheme.infoBlue
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: "My Personal Account"
                            textFormat: Text.PlainText
                            font: AppTheme.font(15, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            text: "Switch to your personal account"
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 400)
                            color: AppTheme.txtSecondary
                        }
                    }
                    Icon {
                        name: "arrowRight"
                        size: 16
                        color: AppTheme.infoBlue
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.closeRequested()
                        root.teams.switchToPersonal()
                    }
                }
            }
        }
    }
}
