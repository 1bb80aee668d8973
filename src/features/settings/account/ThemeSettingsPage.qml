pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Settings

// System, light or dark; the mark follows the app's mode wherever it changes.
RoutedPage {
    id: root
    objectName: "themeSettingsPage"
    required property ThemeSettingsController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Theme"
        showBackButton: true
        ColumnLayout {
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(parent.width - 32, 600)
            spacing: 8
            Repeater {
                model: [
                    { mode: 0, title: "System", subtitle: "Follow your operating system setting.", icon: "monitor" },
                    { mode: 1, title: "Light", subtitle: "Warm cream surfaces with high contrast text.", icon: "sun" },
                    { mode: 2, title: "Dark", subtitle: "Deep cocoa surfaces, easier on the eyes at night.", icon: "moon" }
                ]
                delegate: SettingsRow {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "themeOption" + option.index
                    Layout.fillWidth: true
                    iconName: option.modelData.icon
                    title: option.modelData.title
                    subtitle: option.modelData.subtitle
                    trailingIcon: root.controller.mode === option.modelData.mode ? "check" : ""
                    onTapped: root.controller.choose(option.modelData.mode)
                }
            }
        }
    }
}
