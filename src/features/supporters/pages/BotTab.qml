// Its components are made by the page's loaders, outside this file's creation context, which
// Qt 6.4 refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// The associates page's first tab: the leader's card for full-access supporters.
Flickable {
    id: root
    objectName: "botTabView"
    property BotTabController controller
    contentHeight: column.implicitHeight + 24
    clip: true

    ColumnLayout {
        id: column
        width: root.width
        spacing: 16
        Text {
            text: qsTr("Bot (Category I)")
            font: AppTheme.font(18, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Full access supporters with comprehensive campaign involvement.")
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        ElegantCard {
            Layout.fillWidth: true
            padding: 20
            Loader {
                Layout.fillWidth: true
                sourceComponent: {
                    if (!root.controller) return null
                    switch (root.controller.state) {
                    case BotTabController.Loading: return loadingCard
                    case BotTabController.Error: return errorCard
                    case BotTabController.NoCard: return generateCard
                    default: return cardDisplay
                    }
                }
            }
        }
        ElegantCard {
            Layout.fillWidth: true
            padding: 20
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Row {
                    spacing: 8
                    Icon { name: "help"; size: 18; color: AppTheme.txtPrimary }
                    Text { text: qsTr("How it works"); font: AppTheme.font(16, 700); color: AppTheme.txtPrimary }
                }
                Repeater {
                    model: [{ n: "1", t: qsTr("Generate Card"), d: qsTr("Create your unique Ostrel Card with QR code.") },
                            { n: "2", t: qsTr("Share with Supporters"), d: qsTr("Share the QR code or link with potential supporters.") },
                            { n: "3", t: qsTr("Confirm Support"), d: qsTr("Supporters scan the code and confirm their support relationship.") },
                            { n: "4", t: qsTr("Manage Team"), d: qsTr("View and manage your confirmed supporters from the Supporters tab.") }]
                    delegate: RowLayout {
                        id: step
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 26; height: 26; radius: 6
                            color: AppTheme.schemeSecondary
                            Text { anchors.centerIn: parent; text: step.modelData.n; font: AppTheme.font(13, 700); color: AppTheme.white }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: step.modelData.t; font: AppTheme.font(14, 600); color: AppTheme.txtPrimary }
                            Text { Layout.fillWidth: true; text: step.modelData.d; wrapMode: Text.Wrap; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: loadingCard
        Row {
            spacing: 12
            CircularLoader { anchors.verticalCenter: parent.verticalCenter }
            Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Loading your Ostrel Card..."); font: AppTheme.font(14); color: AppTheme.txtSecondary }
        }
    }
    Component {
        id: errorCard
        ColumnLayout {
            objectName: "botError"
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 32; color: AppTheme.criticalRed }
            Text { Layout.alignment: Qt.AlignHCenter; text: root.controller.errorText; textFormat: Text.PlainText; font: AppTheme.font(14); color: AppTheme.criticalRed }
            CleanButton { objectName: "botRetry"; Layout.alignment: Qt.AlignHCenter; text: qsTr("Try Again"); onClicked: root.controller.check() }
        }
    }
    Component {
        id: generateCard
        ColumnLayout {
            objectName: "botGenerate"
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "star"; size: 36; color: AppTheme.accent }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("Generate Your Ostrel Card"); font: AppTheme.font(17, 700); color: AppTheme.txtPrimary }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Create a shareable QR code that supporters can scan to join your team.")
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            CleanButton { objectName: "botGenerateButton"; Layout.alignment: Qt.AlignHCenter; text: qsTr("Generate Card"); onClicked: root.controller.generate() }
        }
    }
    Component {
        id: cardDisplay
        ColumnLayout {
            objectName: "botCard"
            spacing: 12
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("Your Ostrel Card"); font: AppTheme.font(17, 700); color: AppTheme.txtPrimary }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 200; height: 200
                color: AppTheme.bgSecondary
                border.color: AppTheme.bdrLight
                Image {
                    id: qr
                    objectName: "botQr"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    source: root.controller.qrSource
                    visible: status === Image.Ready
                }
                Icon { anchors.centerIn: parent; visible: qr.status !== Image.Ready; name: "qrCode"; size: 64; color: AppTheme.txtMuted }
            }
            Text { objectName: "botCardId"; Layout.alignment: Qt.AlignHCenter; text: root.controller.cardIdText; textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                CleanButton { objectName: "botShare"; Layout.fillWidth: true; text: qsTr("Share"); variant: CleanButtonVariant.Secondary; onClicked: root.controller.share() }
                CleanButton { objectName: "botCopy"; Layout.fillWidth: true; text: qsTr("Copy Link"); variant: CleanButtonVariant.Secondary; onClicked: root.controller.copyLink() }
            }
            CleanButton { objectName: "botRefresh"; Layout.fillWidth: true; text: qsTr("Refresh Card"); variant: CleanButtonVariant.Outline; onClicked: root.controller.generate() }
        }
    }
}
