// The home is a component the loader makes once the context is ready; Qt 6.4 cannot do that
// for a bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The home in a narrow window ("/unified-home"): the session and team context resolved first
// under a still skeleton of the phone home, the error screen with "Retry" when that fails, then
// the home with its card carousel.
RoutedPage {
    id: root
    objectName: "unifiedHomePage"
    background: Rectangle { color: AppTheme.bg }
    readonly property color skeletonBlock: AppTheme.subtleOverlay(0.06, AppTheme.isDark)

    required property UnifiedHomeController controller
    // The session and the team are resolved once the page is up.
    Component.onCompleted: root.controller.start()

    // The still skeleton: the top row, three card blocks and the bottom bar.
    Item {
        objectName: "unifiedHomeSkeleton"
        anchors.fill: parent
        visible: root.controller.state === UnifiedHomeController.Loading
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16
            RowLayout {
                spacing: 12
                Rectangle { width: 40; height: 40; radius: 20; color: root.skeletonBlock }
                ColumnLayout {
                    spacing: 6
                    Rectangle { width: 140; height: 12; radius: 8; color: root.skeletonBlock }
                    Rectangle { width: 90; height: 10; radius: 8; color: root.skeletonBlock }
                }
            }
            Repeater {
                model: 3
                delegate: Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 140
                    radius: 16
                    color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
                }
            }
            Item { Layout.fillHeight: true }
            RowLayout {
                spacing: 10
                Rectangle { width: 36; height: 36; radius: 8; color: root.skeletonBlock }
                Rectangle { Layout.fillWidth: true; height: 44; radius: 22; color: root.skeletonBlock }
                Rectangle { width: 44; height: 44; radius: 22; color: root.skeletonBlock }
            }
        }
    }

    // The failure.
    Column {
        objectName: "unifiedHomeError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: root.controller.state === UnifiedHomeController.Error
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: ShellNav.glyphFor("alert")
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 32
            color: AppTheme.txtSecondary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Unable to load home")
            textFormat: Text.PlainText
            font: AppTheme.font(17, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "unifiedHomeErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.controller.errorText
            textFormat: Text.PlainText
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        PrimaryButton {
            objectName: "unifiedHomeRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Retry")
            onClicked: root.controller.retry()
        }
    }

    Loader {
        objectName: "mobileHomeLoader"
        anchors.fill: parent
        active: root.controller.state === UnifiedHomeController.Ready
        sourceComponent: MobileHomePage {
            controller: root.controller.phone
        }
    }
}
