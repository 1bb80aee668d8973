import QtQuick
import Morvane

// The page of a location that matches no route: it names the location and leads home.
RoutedPage {
    id: root
    readonly property string location: root.routeArguments.location !== undefined ? String(root.routeArguments.location)
                                                                                   : root.routeLocation
    background: Rectangle { color: AppTheme.bg }

    PageTopBar {
        id: bar
        width: parent.width
        title: "Page not found"
        showBack: true
        backAction: () => TopBarNavigation.goHome()
        fallbackRoute: "/dashboard"
    }
    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: bar.height / 2
        width: Math.min(parent.width - 64, 560)
        spacing: 0
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "fileSearch"
            size: 64
            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
        }
        Item { width: 1; height: 24 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "We couldn't find that page"
            textFormat: Text.PlainText
            font: AppTheme.font(18, 600)
            color: AppTheme.txtPrimary
        }
        Item { width: 1; height: 12 }
        Text {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: root.location
            textFormat: Text.PlainText
            font.family: "monospace"
            font.pixelSize: 14
            font.weight: Font.Light
            color: AppTheme.txtTertiary
        }
        Item { width: 1; height: 32 }
        PrimaryButton {
            objectName: "notFoundGoHome"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Go home"
            borderRadius: 8
            onClicked: TopBarNavigation.goHome()
        }
    }
}
