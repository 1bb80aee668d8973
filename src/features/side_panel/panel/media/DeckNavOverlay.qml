import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// Three equal columns over the deck: the back zone, an empty middle, the forward zone.
RowLayout {
    id: root
    property bool backEnabled: true
    property bool forwardEnabled: true
    signal back()
    signal forward()
    spacing: 0
    DeckTapZone {
        objectName: "deckBackZone"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        iconName: "chevronLeft"
        enabled: root.backEnabled
        onTapped: root.back()
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
    }
    DeckTapZone {
        objectName: "deckForwardZone"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        alignRight: true
        iconName: "chevronRight"
        enabled: root.forwardEnabled
        onTapped: root.forward()
    }
}
