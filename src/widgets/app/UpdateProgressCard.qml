import QtQuick
import QtQuick.Layouts
import Morvane

// The download's card, 16 from the right and 80 from the bottom of the area it is laid over.
// Hidden while idle or installing.
ElegantCard {
    id: root
    objectName: "updateProgressCard"
    visible: AppRoot.update.cardVisible
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: 16
    anchors.bottomMargin: 80
    width: Math.max(280, Math.min(340, parent ? parent.width - 32 : 340))
    radius: 8
    padding: 16
    z: 900

    UpdateProgressBody { Layout.fillWidth: true }
}
