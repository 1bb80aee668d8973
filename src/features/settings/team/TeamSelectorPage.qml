pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// "Select Team": the teams a user without a workspace of their own works in, after sign-in. A
// pick makes that team current and goes on to the member home.
RoutedPage {
    id: root
    objectName: "teamSelectorPage"
    required property TeamSelectorController controller
    background: Rectangle { color: AppTheme.bg }

    Component.onCompleted: root.controller.showSession(root.routeArguments.sessionContext)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            Text {
                objectName: "teamSelectorTitle"
                text: "Select Team"
                textFormat: Text.PlainText
                font: AppTheme.font(24, 700)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: "Choose which team you want to work with"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14, 400)
                color: AppTheme.txtSecondary
            }
        }

        ListView {
            id: list
            objectName: "teamSelectorList"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            visible: !root.controller.empty
            clip: true
            spacing: 16
            model: root.controller.teams
            delegate: Rectangle {
                id: card
                required property int index
                required property string leaderName
                required property string leaderEmail
                required property string initial
                required property string roleName
                required property string permissionsLabel
                required property bool primary
                objectName: "teamSelectorCard" + card.index
                width: ListView.view ? ListView.view.width : 0
                height: 84
                radius: 12
                color: AppTheme.bgCard
                border.width: 1
                border.color: AppTheme.bdrLight
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        radius: 10
                        color: AppTheme.withOpacity(AppTheme.approvalAccent, 0.12)
                        Text {
                            anchors.centerIn: parent
                            text: card.initial
                            textFormat: Text.PlainText
                            font: AppTheme.font(18, 700)
                            color: AppTheme.accentAdapted(AppTheme.approvalAccent, AppTheme.isDark)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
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
                        Row {
                            spacing: 10
                            Text {
                                text: card.roleName
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 600)
                                color: AppTheme.accentAdapted(AppTheme.approvalAccent, AppTheme.isDark)
                            }
                            Text {
                                text: card.permissionsLabel
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 400)
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                objectName: "teamSelectorPrimary" + card.index
                                visible: card.primary
                                text: "Primary"
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 600)
                                color: AppTheme.successClr
                            }
                        }
                    }
                    Icon {
                        name: "chevronRight"
                        size: 18
                        color: AppTheme.txtTertiary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.controller.select(card.index)
                }
            }
        }

        ColumnLayout {
            objectName: "teamSelectorEmpty"
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: true
            visible: root.controller.empty
            spacing: 10
            Item { Layout.fillHeight: true }
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "users"
                size: 56
                color: AppTheme.txtMuted
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "No Teams Available"
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "You are not a member of any teams yet"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 400)
                color: AppTheme.txtSecondary
            }
            Item { Layout.fillHeight: true }
        }
    }
}
