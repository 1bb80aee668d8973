import QtQuick
import QtQuick.Controls
import Morvane

// The stand-by page of an area that has no page yet: its title in the bar and, centred, its
// icon and title.
RoutedPage {
    id: root
    readonly property string pageTitle: root.routeArguments.title !== undefined ? String(root.routeArguments.title) : ""
    readonly property string pageIcon: root.routeArguments.icon !== undefined ? String(root.routeArguments.icon) : ""
    background: Rectangle { color: AppTheme.bg }

    PageScaffold {
        anchors.fill: parent
        title: root.pageTitle
        Column {
            anchors.centerIn: parent
            spacing: 20
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.pageIcon
                size: 100
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "placeholderTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.pageTitle
                textFormat: Text.PlainText
                font: AppTheme.headlineMedium
                color: AppTheme.txtPrimary
            }
        }
    }
}
