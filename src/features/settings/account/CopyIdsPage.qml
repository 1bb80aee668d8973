pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// The identifiers support asks for, one tap each: the user id (the leader's while a team is
// current), the masked auth token and the app version. The whole token is never shown or copied.
RoutedPage {
    id: root
    objectName: "copyIdsPage"
    required property CopyOptionsController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Copy IDs"
        showBackButton: true
        ColumnLayout {
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(parent.width - 32, 600)
            spacing: 8
            SettingsRow {
                objectName: "copyUserIdRow"
                Layout.fillWidth: true
                enabled: root.controller.hasUserId
                opacity: enabled ? 1 : 0.5
                iconName: "user"
                title: "User ID"
                subtitle: root.controller.hasUserId ? root.controller.userId : "—"
                trailingIcon: "copy"
                onTapped: root.controller.copyUserId()
            }
            SettingsRow {
                objectName: "copyTokenRow"
                Layout.fillWidth: true
                iconName: "keyRound"
                title: "Auth Token"
                subtitle: "••••••••••••"
                trailingIcon: root.controller.tokenReading ? "" : "copy"
                onTapped: root.controller.copyAuthToken()
                CircularLoader {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.controller.tokenReading
                    size: 16
                }
            }
            SettingsRow {
                objectName: "copyVersionRow"
                Layout.fillWidth: true
                enabled: root.controller.versionText.length > 0
                opacity: enabled ? 1 : 0.5
                iconName: "info"
                title: "Version"
                subtitle: root.controller.versionText.length > 0 ? root.controller.versionText : "—"
                trailingIcon: "copy"
                onTapped: root.controller.copyVersion()
            }
        }
    }
}
