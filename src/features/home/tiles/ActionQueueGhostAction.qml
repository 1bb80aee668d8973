import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A quiet action: an icon and its label in the secondary colour, with no fill.
Item {
    id: root
    property string text
    property string icon
    signal tapped()
    implicitWidth: line.implicitWidth + 8
    implicitHeight: 30
    RowLayout {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        spacing: 6
        Icon { name: root.icon; size: 14; color: AppTheme.txtSecondary }
        Text {
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(13, 500)
            color: AppTheme.txtSecondary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
