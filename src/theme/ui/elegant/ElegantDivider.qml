import QtQuick
import Morvane

// A 1 px line of black at `lineOpacity` (4 % by default) in both modes, inside its margins.
Item {
    id: root
    property real lineOpacity: 0.04
    property real leftMargin: 0
    property real rightMargin: 0
    property real topMargin: 0
    property real bottomMargin: 0
    implicitHeight: 1 + root.topMargin + root.bottomMargin
    implicitWidth: 1 + root.leftMargin + root.rightMargin
    Rectangle {
        x: root.leftMargin
        y: root.topMargin
        width: root.width - root.leftMargin - root.rightMargin
        height: 1
        color: AppTheme.withOpacity(AppTheme.black, root.lineOpacity)
    }
}
