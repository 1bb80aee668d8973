import QtQuick
import Morvane

// Where the download's card goes over an area: the card is made while there is a download to
// show (most runs have none).
Loader {
    anchors.fill: parent
    z: 900
    active: AppRoot.update.cardVisible
    // Resolved here: a root object's own relative URLs would resolve where it is used.
    source: Qt.resolvedUrl("UpdateProgressCard.qml")
}
