pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// The narrow settings hub: each row pushes its page over the hub.
RoutedPage {
    id: root
    objectName: "settingsHubPage"
    required property SettingsHubController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Settings"
        showBackButton: true
        ColumnLayout {
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(parent.width - 32, 600)
            spacing: 8
            SettingsRow {
                objectName: "hubPrivacyRow"
                Layout.fillWidth: true
                iconName: "lock"
                title: "Privacy & Settings"
                subtitle: "Theme, notifications, and support"
                onTapped: root.controller.open("/settings/privacy")
            }
            SettingsRow {
                objectName: "hubDiagnosticsRow"
                Layout.fillWidth: true
                iconName: "terminal"
                title: "Diagnostics"
                subtitle: "Upload logs, copy IDs, help"
                onTapped: root.controller.open("/settings/diagnostics")
            }
        }
    }
}
