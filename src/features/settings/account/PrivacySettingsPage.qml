pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// The password change; on narrow windows also the theme, notifications, help and "AI and your
// data" rows.
RoutedPage {
    id: root
    objectName: "privacySettingsPage"
    required property PrivacySettingsController controller
    readonly property bool expanded: root.controller.expandedFor(root.width)
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.titleFor(root.width)
        showBackButton: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: column.implicitHeight + 2 * column.y
            clip: true
            ColumnLayout {
                id: column
                x: (flick.width - width) / 2
                y: root.expanded ? 36 : 16
                width: Math.min(flick.width - (root.expanded ? 80 : 32), 600)
                spacing: 12

                ElegantCard {
                    objectName: "passwordCard"
                    Layout.fillWidth: true
                    padding: 24
                    ColumnLayout {
                        width: parent.width
                        spacing: 14
                        ColumnLayout {
                            spacing: 2
                            Text {
                                text: "Change Password"
                                textFormat: Text.PlainText
                                font: AppTheme.font(17, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                text: "Update your account password"
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 400)
                                color: AppTheme.txtSecondary
                            }
                        }
                        PasswordField {
                            objectName: "currentPassword"
                            Layout.fillWidth: true
                            label: "Current Password"
                            note: "Leave blank if you signed up with social media"
                            text: root.controller.currentPassword
                            onEdited: t => root.controller.currentPassword = t
                        }
                        PasswordField {
                            objectName: "newPassword"
                            Layout.fillWidth: true
                            label: "New Password"
                            text: root.controller.newPassword
                            onEdited: t => root.controller.newPassword = t
                        }
                        PasswordField {
                            objectName: "confirmPassword"
                            Layout.fillWidth: true
                            label: "Confirm New Password"
                            text: root.controller.confirmPassword
                            onEdited: t => root.controller.confirmPassword = t
                        }
                        PrimaryButton {
                            objectName: "updatePasswordButton"
                            Layout.alignment: Qt.AlignRight
                            text: root.controller.updating ? "Updating…" : "Update Password"
                            enabled: !root.controller.updating
                            onClicked: root.controller.changePassword()
                        }
                    }
                }

                ColumnLayout {
                    objectName: "privacyRows"
                    Layout.fillWidth: true
                    visible: !root.expanded
                    spacing: 8
                    SettingsRow {
                        objectName: "themeRow"
                        Layout.fillWidth: true
                        iconName: root.controller.themeLabel === "Dark" ? "moon" : (root.controller.themeLabel === "Light" ? "sun" : "monitor")
                        title: "Theme"
                        subtitle: root.controller.themeLabel
                        tileSize: root.expanded ? 32 : 40
                        onTapped: root.controller.cycleTheme()
                    }
                    SettingsRow {
                        objectName: "notificationsRow"
                        Layout.fillWidth: true
                        iconName: "bell"
                        title: "Notifications"
                        subtitle: "Manage notification preferences"
                        tileSize: root.expanded ? 32 : 40
                        onTapped: root.controller.open("/settings/notifications")
                    }
                    SettingsRow {
                        objectName: "helpRow"
                        Layout.fillWidth: true
                        iconName: "help"
                        title: "Help & Support"
                        subtitle: "Get help or contact support"
                        tileSize: root.expanded ? 32 : 40
                        onTapped: root.controller.open("/settings/contact")
                    }
                    SettingsRow {
                        objectName: "aiDataRow"
                        Layout.fillWidth: true
                        iconName: "lock"
                        title: "AI and your data"
                        subtitle: "See what Ostrel shares, and who with"
                        tileSize: root.expanded ? 32 : 40
                        onTapped: root.controller.open("/onboarding/ai-consent?readOnly=true")
                    }
                }
            }
        }
    }
}
