// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/ostrel-card": the leader's card with its QR code and public link. Every decision is the
// controller's.
RoutedPage {
    id: root
    objectName: "ostrelCardPage"
    required property OstrelCardController controller
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onConfirmRegenerate(title, body, confirmLabel, cancelLabel) {
            regenerateDialog.title = title
            regenerateDialog.body = body
            regenerateDialog.confirmLabel = confirmLabel
            regenerateDialog.cancelLabel = cancelLabel
            regenerateDialog.open()
        }
    }
    ElegantConfirmDialog {
        id: regenerateDialog
        objectName: "regenerateDialog"
        onFinished: result => { if (result === true) root.controller.generate() }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Ostrel Card")
        showBackButton: true
        scrollable: true
        actions: root.controller.hasCard ? [regenerateAction] : []

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 16

            CenteredOnDesktop {
                Layout.fillWidth: true
                maxWidth: 720
                margin: 48
                PageIntroCard {
                    width: parent.width
                    pageKey: "ostrel-card"
                    title: qsTr("Your Ostrel Card")
                    description: qsTr("A QR code that opens a public page of you \u2014 share at events to grow your supporter base.")
                    example: qsTr("printed on the back of your business card, or shown at the door of your next public event.")
                }
            }

            CenteredOnDesktop {
                Layout.fillWidth: true
                Layout.preferredHeight: body.implicitHeight
                maxWidth: 720
                margin: 48
                Loader {
                    id: body
                    width: parent.width
                    sourceComponent: {
                        switch (root.controller.view) {
                        case PageView.Loading: return skeleton
                        case PageView.Error: return errorState
                        case PageView.Empty: return noCard
                        default: return cardContent
                        }
                    }
                }
            }
        }
    }

    Component {
        id: regenerateAction
        ShellIconButton {
            objectName: "regenerateCard"
            width: 40
            height: 40
            iconName: "refresh"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Regenerate Card")
            onTapped: root.controller.requestRegenerate()
        }
    }

    Component {
        id: skeleton
        ShimmerLoader {
            objectName: "cardSkeleton"
            blockHeight: 400
            borderRadius: 12
        }
    }

    Component {
        id: errorState
        ColumnLayout {
            objectName: "cardError"
            spacing: 12
            Item { Layout.preferredHeight: 48 }
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 40; color: AppTheme.criticalRed }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.errorText
                textFormat: Text.PlainText
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            CleanButton {
                objectName: "cardRetry"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Try Again")
                variant: CleanButtonVariant.Outline
                borderRadius: height / 2
                onClicked: root.controller.load()
            }
        }
    }

    Component {
        id: noCard
        ColumnLayout {
            objectName: "noCard"
            spacing: 12
            Item { Layout.preferredHeight: 48 }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 80; height: 80; radius: 40
                color: AppTheme.bgSecondary
                Icon { anchors.centerIn: parent; name: "qrCode"; size: 36; color: AppTheme.txtMuted }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No Ostrel Card")
                font: AppTheme.font(20, 700)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Generate your unique QR card to recruit supporters")
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            CleanButton {
                objectName: "generateCard"
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.generating ? qsTr("Generating...") : qsTr("Generate Card")
                iconName: "qrCode"
                isLoading: root.controller.generating
                enabled: !root.controller.generating
                borderRadius: height / 2
                onClicked: root.controller.generate()
            }
        }
    }

    Component {
        id: cardContent
        ColumnLayout {
            objectName: "cardContent"
            spacing: 20
            ElegantCard {
                Layout.fillWidth: true
                elevation: ElegantElevation.Lifted
                radius: 16
                padding: 24
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.controller.hasAvatar
                        width: 72; height: 72; radius: 36
                        color: AppTheme.bgSecondary
                        clip: true
                        Image {
                            anchors.fill: parent
                            source: root.controller.avatarUrl
                            fillMode: Image.PreserveAspectCrop
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.controller.hasLeader
                        objectName: "cardLeaderName"
                        text: root.controller.leaderName
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font: AppTheme.font(20, 700)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.controller.hasLeader && text !== ""
                        text: root.controller.leaderIntroduction
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 232; height: 232; radius: 12
                        color: AppTheme.white
                        border.color: AppTheme.bdrLight
                        Image {
                            id: qr
                            objectName: "cardQr"
                            anchors.centerIn: parent
                            width: 200; height: 200
                            sourceSize.width: 200
                            sourceSize.height: 200
                            fillMode: Image.PreserveAspectFit
                            source: root.controller.qrSource
                            visible: status === Image.Ready
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 200; height: 200
                            visible: qr.status !== Image.Ready
                            color: AppTheme.bgSecondary
                            Icon { anchors.centerIn: parent; name: "qrCode"; size: 48; color: AppTheme.withOpacity(AppTheme.txtMuted, 0.4) }
                        }
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 32
                Repeater {
                    model: [{ name: "copyLink", icon: "link", label: qsTr("Copy Link") },
                            { name: "downloadQr", icon: "download", label: qsTr("Download") }]
                    delegate: ColumnLayout {
                        id: quick
                        required property var modelData
                        spacing: 6
                        ShellIconButton {
                            objectName: quick.modelData.name
                            Layout.alignment: Qt.AlignHCenter
                            width: 52; height: 52
                            iconName: quick.modelData.icon
                            iconSize: 22
                            iconColor: AppTheme.txtPrimary
                            onTapped: quick.modelData.name === "copyLink" ? root.controller.copyLink() : root.controller.download()
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: quick.modelData.label
                            font: AppTheme.font(12, 500)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: qsTr("Share this link to recruit supporters")
                    font: AppTheme.font(13, 600)
                    color: AppTheme.txtSecondary
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: linkText.implicitHeight + 20
                    radius: 8
                    color: AppTheme.bgSecondary
                    Text {
                        id: linkText
                        objectName: "cardLink"
                        anchors.fill: parent
                        anchors.margins: 10
                        text: root.controller.supportLink
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: "monospace"
                        font.pixelSize: 13
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }
    }
}
