// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/mentions/reports/:reportId": one stored mentions dossier, with "Download PDF" (to the
// system's viewer) and "Refresh" in the top bar. A progress indicator while it loads, "Could not
// load dossier" with the failure's text, "Dossier PROCESSING" while it is compiled, or the
// report body. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "mentionsDossierReportPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property MentionsDossierReportController controller

    Component.onCompleted: root.controller.start()

    Component {
        id: downloadAction
        ShellIconButton {
            objectName: "dossierDownload"
            visible: root.controller.showsDownload
            width: visible ? 40 : 0
            height: 40
            iconName: "download"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Download PDF")
            onTapped: root.controller.downloadPdf()
        }
    }
    Component {
        id: refreshAction
        ShellIconButton {
            objectName: "dossierRefresh"
            width: 40
            height: 40
            iconName: "refresh"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Refresh")
            onTapped: root.controller.refresh()
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        actions: [downloadAction, refreshAction]

        Item {
            anchors.fill: parent

            CircularLoader {
                objectName: "dossierLoading"
                visible: root.controller.body === MentionsDossierReportController.Loading
                anchors.horizontalCenter: parent.horizontalCenter
                y: 80
                size: 28
                strokeWidth: 3
                color: AppTheme.accent
            }

            ColumnLayout {
                objectName: "dossierError"
                visible: root.controller.body === MentionsDossierReportController.Error
                anchors.horizontalCenter: parent.horizontalCenter
                y: 48
                width: Math.min(480, parent.width - 48)
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "circleAlert"
                    size: 48
                    color: root.controller.report.negativeColor
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Could not load dossier")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 700)
                }
                Text {
                    objectName: "dossierErrorText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.bodyMedium
                }
            }

            ColumnLayout {
                objectName: "dossierPending"
                visible: root.controller.body === MentionsDossierReportController.Pending
                anchors.horizontalCenter: parent.horizontalCenter
                y: 48
                width: Math.min(480, parent.width - 48)
                spacing: 10
                CircularLoader {
                    Layout.alignment: Qt.AlignHCenter
                    size: 28
                    strokeWidth: 3
                    color: AppTheme.accent
                }
                Text {
                    objectName: "dossierPendingText"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.controller.pendingText
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 700)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Mentions are being collected. Refresh to check progress.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(13, 400)
                }
            }

            CenteredOnDesktop {
                id: centred
                visible: root.controller.body === MentionsDossierReportController.Report
                anchors.fill: parent
                maxWidth: 820
                margin: 96
                MentionsReportBody {
                    x: 24
                    y: 24
                    width: centred.contentWidth - 48
                    height: centred.height - 24
                    report: root.controller.report
                    emptyState: Component {
                        Text {
                            objectName: "dossierNoMentions"
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("No mentions in this dossier.")
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.bodyMedium
                        }
                    }
                }
            }
        }
    }
}
