pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// Support actions of the settings: the log upload (administrators and debuggers), the copy
// sheet, the contact form and the vertical onboarding's restart.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    // Made by its route (null only while the page is built on its own).
    property DiagnosticsSettingsController controller: null
    // The root's one upload: the shell shows its dialog and toast, also once this page is gone.
    readonly property LogUploadController logUpload: RootLogUploads.controller
    CopyOptionsSheet {
        id: copySheet
        controller: root.controller ? root.controller.copyOptions : null
    }

    component DiagnosticsRow: ElegantCard {
        id: row
        property string iconName
        property string title
        property string subtitle
        width: rows.width
        padding: 16
        tappable: true

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(40, texts.implicitHeight)
            Rectangle {
                id: tile
                width: 40
                height: 40
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: row.iconName
                    size: 20
                    color: AppTheme.accent
                }
            }
            Column {
                id: texts
                x: tile.width + 12
                width: parent.width - x - 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 600, 0)
                    color: AppTheme.txtPrimary
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: row.subtitle
                    textFormat: Text.PlainText
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
            Icon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevronRight"
                size: 16
                color: AppTheme.txtTertiary
            }
        }
    }

    PageScaffold {
        anchors.fill: parent
        title: "Diagnostics"
        showBack: true

        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: rows
                y: 24
                width: Math.min(scroller.width - 32, 600)
                x: (scroller.width - width) / 2
                spacing: 12

                DiagnosticsRow {
                    objectName: "diagnosticsRow_uploadLogs"
                    visible: !!root.controller && root.controller.uploadLogsShown
                    iconName: "upload"
                    title: "Upload Logs"
                    subtitle: "Send the app's logs to the support team."
                    onTapped: if (root.logUpload) root.logUpload.start()
                }
                DiagnosticsRow {
                    objectName: "diagnosticsRow_copy"
                    iconName: "copy"
                    title: "Copy"
                    subtitle: "Your user ID, the masked auth token or the app version."
                    onTapped: copySheet.open()
                }
                DiagnosticsRow {
                    objectName: "diagnosticsRow_contact"
                    iconName: "mail"
                    title: "Contact us"
                    subtitle: "Ask for help or tell us what went wrong."
                    onTapped: root.controller.openContact()
                }
                DiagnosticsRow {
                    objectName: "diagnosticsRow_newFlow"
                    iconName: "rotateCcw"
                    title: "New Flow"
                    subtitle: "Re-enter the vertical onboarding prototype from step 1."
                    onTapped: root.controller.startNewFlow()
                }
            }
        }
    }
}
