import QtQuick
import Morvane
import Morvane.SidePanel

// A column's spreadsheet letter above its title; a tap or a right tap asks for the column's
// menu at the pointer.
Item {
    id: root
    property string letter
    signal menuRequested(point globalPosition)

    Text {
        anchors.centerIn: parent
        text: root.letter
        textFormat: Text.PlainText
        font: AppTheme.font(11, 700, 0.5)
        color: AppTheme.txtSecondary
    }
    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => root.menuRequested(area.mapToGlobal(mouse.x, mouse.y))
    }
}
