import QtQuick
import Morvane
import Morvane.Onboarding

// "Add location": a bordered tappable row with a plus mark. Shared by the research page's
// chapter and the places page.
Rectangle {
    id: root
    signal clicked()

    implicitHeight: addRow.implicitHeight + 24
    radius: 8
    color: AppTheme.transparent
    border.width: 1
    border.color: AppTheme.bdrLight
    Row {
        id: addRow
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "plus"
            size: 16
            color: AppTheme.txtSecondary
        }
        Text {
            text: "Add location"
            textFormat: Text.PlainText
            font: AppTheme.font(14, 500, 0)
            color: AppTheme.txtSecondary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
