import QtQuick
import Morvane

// Stands in for a page that is not built yet: it names its route and location.
RoutedPage {
    id: root

    Column {
        anchors.centerIn: parent
        spacing: 8

        Text {
            color: root.palette.windowText
            objectName: "placeholderRouteName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.routeName
            textFormat: Text.PlainText
            font.pixelSize: 20
        }
        Text {
            color: root.palette.windowText
            objectName: "placeholderLocation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.routeLocation
            textFormat: Text.PlainText
            opacity: 0.7
        }
        // A page pushed for its result has no back of its own here: closing gives nothing.
        TextActionButton {
            objectName: "placeholderClose"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.routeAwaitsResult
            text: "Close"
            onClicked: RouterBridge.closeTop()
        }
    }
}
