// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/my-leaders": the leaders the user supports. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "myLeadersPage"
    required property MyLeadersController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("My Leaders")
        showBackButton: true

        ListView {
            id: list
            objectName: "leadersList"
            anchors.fill: parent
            clip: true
            spacing: 12
            model: root.controller.view === PageView.Ready ? root.controller.leaders : []
            onModelChanged: positionViewAtBeginning()
            header: Item {
                width: list.width
                height: headColumn.implicitHeight + 12
                ColumnLayout {
                    id: headColumn
                    width: parent.width
                    spacing: 12
                    PageIntroCard {
                        Layout.fillWidth: true
                        pageKey: "my-leaders"
                        eyebrow: qsTr("Who do you")
                        title: qsTr("Support")
                        description: qsTr("Leaders you've backed \u2014 when they ask you to post or share, it lands with everything else awaiting your approval.")
                        example: qsTr("the two senior politicians whose campaigns you regularly amplify.")
                    }
                    Loader {
                        Layout.fillWidth: true
                        // The loaded part's own height: the layout sizes the loader, never the other way.
                        Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                        sourceComponent: root.controller.view === PageView.Loading ? skeleton
                                       : root.controller.view === PageView.Error ? errorState
                                       : root.controller.view === PageView.Empty ? emptyState : null
                    }
                }
            }
            delegate: LeaderCard {
                required property var modelData
                required property int index
                width: list.width
                objectName: "leaderCard_" + index
                leader: modelData
                onEditTapped: root.controller.edit(index)
                onAlertsTapped: root.controller.openAlerts()
            }
        }
    }

    Component {
        id: skeleton
        ColumnLayout {
            spacing: 12
            Repeater {
                model: 3
                delegate: ElegantCard {
                    Layout.fillWidth: true
                    padding: 16
                    RowLayout {
                        spacing: 12
                        ShimmerLoader { circle: true; blockWidth: 44; blockHeight: 44 }
                        ColumnLayout {
                            ShimmerLoader { blockWidth: 160; blockHeight: 12; availableWidth: 200 }
                            ShimmerLoader { blockWidth: 120; blockHeight: 10; availableWidth: 200 }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: errorState
        ColumnLayout {
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 44; color: AppTheme.criticalRed }
            Text { Layout.alignment: Qt.AlignHCenter; text: root.controller.errorText; textFormat: Text.PlainText; font: AppTheme.font(15); color: AppTheme.txtPrimary }
            PrimaryButton { Layout.alignment: Qt.AlignHCenter; text: qsTr("Try Again"); onClicked: root.controller.load() }
        }
    }
    Component {
        id: emptyState
        ColumnLayout {
            objectName: "leadersEmpty"
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "users"; size: 48; color: AppTheme.txtMuted }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("Not supporting anyone yet"); font: AppTheme.font(17, 700); color: AppTheme.txtPrimary }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("Scan a Ostrel Card to pledge your support to a leader"); font: AppTheme.font(14); color: AppTheme.txtSecondary }
            PrimaryButton { Layout.alignment: Qt.AlignHCenter; text: qsTr("Scan QR Code"); iconName: "qrCode"; onClicked: root.controller.scanQr() }
        }
    }
}
