// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/associates": the leader's card for full-access supporters and the supporters, one tab at a
// time. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "associatesPage"
    required property AssociatesController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Associates")
        showBackButton: true

        ColumnLayout {
            anchors.fill: parent
            spacing: 16
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: root.controller.loading
                visible: active
                sourceComponent: Column {
                    objectName: "associatesSkeleton"
                    spacing: 12
                    ShimmerLoader { blockHeight: 48; borderRadius: 24 }
                    Repeater {
                        model: 3
                        delegate: ShimmerLoader { blockHeight: 120; borderRadius: 12 }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !root.controller.loading
                implicitHeight: 52
                radius: 12
                color: AppTheme.bgCard
                border.color: AppTheme.bdrLight
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 4
                    Repeater {
                        model: [{ bot: true, label: qsTr("Bot"), icon: "users", name: "botTab" },
                                { bot: false, label: qsTr("Supporters"), icon: "heartHandshake", name: "supportersTabButton" }]
                        delegate: Rectangle {
                            id: tab
                            required property var modelData
                            readonly property bool selected: root.controller.botSelected === tab.modelData.bot
                            objectName: tab.modelData.name
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            radius: 9
                            color: tab.selected ? AppTheme.schemeSecondary : AppTheme.transparent
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: tab.modelData.icon
                                    size: 16
                                    color: tab.selected ? AppTheme.white : AppTheme.txtPrimary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tab.modelData.label
                                    font: AppTheme.font(14, 600)
                                    color: tab.selected ? AppTheme.white : AppTheme.txtPrimary
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.selectBot(tab.modelData.bot)
                            }
                        }
                    }
                }
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: !root.controller.loading
                visible: active
                sourceComponent: root.controller.botSelected ? botView : supportersView
            }
        }
    }

    Component {
        id: botView
        BotTab { controller: root.controller.botTab }
    }
    Component {
        id: supportersView
        SupportersTab { controller: root.controller.supportersTab }
    }
}
