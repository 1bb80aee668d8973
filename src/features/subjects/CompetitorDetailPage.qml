// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/profile/competitors/:competitorUserId": the person, its tracked accounts and its recent
// activity with a platform filter. The controller decides every state and text.
RoutedPage {
    id: root
    objectName: "competitorDetailPage"
    required property CompetitorDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true

        BusyIndicator { anchors.centerIn: parent; visible: root.controller.loading; running: visible }

        ColumnLayout {
            objectName: "competitorDetailError"
            anchors.centerIn: parent
            visible: !root.controller.loading && root.controller.errorText !== ""
            Label { text: root.controller.errorText; color: AppTheme.txtSecondary; Layout.alignment: Qt.AlignHCenter }
            Button { objectName: "competitorTryAgain"; text: qsTr("Try again"); Layout.alignment: Qt.AlignHCenter; onClicked: root.controller.load() }
        }

        Flickable {
            anchors.fill: parent
            visible: !root.controller.loading && root.controller.errorText === "" && root.controller.loaded
            contentHeight: content.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: content
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 20
                Label { objectName: "competitorHeader"; text: root.controller.title; font.pixelSize: 22; font.bold: true; color: AppTheme.txtPrimary }
                Flow {
                    objectName: "competitorAccounts"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.accounts
                        delegate: Button {
                            required property var modelData
                            text: modelData.platform + " \u00b7 " + modelData.handle + " \u2197"
                            onClicked: root.controller.openAddress(modelData.profileUrl)
                        }
                    }
                }
                Rectangle {
                    objectName: "competitorAnalyticsPlaceholder"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    implicitHeight: 96
                    radius: 12
                    color: AppTheme.bgCard
                    Label { anchors.centerIn: parent; text: qsTr("Follower growth will appear here."); color: AppTheme.txtTertiary }
                }
                RowLayout {
                    Label { text: qsTr("Recent activity"); font.bold: true; color: AppTheme.txtPrimary }
                    Label { objectName: "competitorWindow"; text: root.controller.windowText; color: AppTheme.txtTertiary }
                }
                Flow {
                    objectName: "competitorFilters"
                    visible: root.controller.availablePlatforms.length > 1
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.availablePlatforms
                        delegate: Button {
                            required property string modelData
                            objectName: "filter-" + modelData
                            text: modelData
                            checkable: true
                            checked: root.controller.filter === modelData
                            onClicked: root.controller.filter = modelData
                        }
                    }
                }
                Repeater {
                    model: root.controller.filteredActivity
                    delegate: ColumnLayout {
                        id: item
                        required property var modelData
                        Layout.fillWidth: true
                        Label { text: item.modelData.title; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; Layout.fillWidth: true }
                        Label {
                            text: item.modelData.platform + " \u00b7 " + item.modelData.source + " \u00b7 " + item.modelData.when
                            color: AppTheme.txtTertiary
                            TapHandler { onTapped: root.controller.openAddress(item.modelData.sourceUrl) }
                        }
                    }
                }
            }
        }
    }
}
