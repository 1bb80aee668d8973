import QtQuick
import Morvane

// A framed bar around a row of filters the page builds (its children).
Rectangle {
    id: root
    property real inset: 12
    default property alias content: box.data

    implicitWidth: box.childrenRect.width + 2 * root.inset
    implicitHeight: box.childrenRect.height + 2 * root.inset
    radius: 8
    color: AppTheme.bgSecondary
    border.width: 0.5
    border.color: AppTheme.bdrHairline
    Item {
        id: box
        anchors.fill: parent
        anchors.margins: root.inset
    }
}
