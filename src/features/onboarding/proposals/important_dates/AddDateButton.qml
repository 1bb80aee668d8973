import QtQuick
import Morvane
import Morvane.Onboarding

// "Add your own date": a bordered tappable box with a plus mark.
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
            text: "Add your own date"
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
