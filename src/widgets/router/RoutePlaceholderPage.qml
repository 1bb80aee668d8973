import QtQuick
import QtQuick.Controls

// Stands in for a page that is not built yet: it names its route and location.
Page {
    id: root

    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition

    Column {
        anchors.centerIn: parent
        spacing: 8

        Label {
            objectName: "placeholderRouteName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.routeName
            textFormat: Text.PlainText
            font.pixelSize: 20
        }
        Label {
            objectName: "placeholderLocation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.routeLocation
            textFormat: Text.PlainText
            opacity: 0.7
        }
    }
}
