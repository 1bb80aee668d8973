pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One end of the custom period: its date as text; a tap asks for the picker.
Rectangle {
    id: root
    property string text
    signal tapped()

    implicitHeight: 40
    radius: 8
    color: AppTheme.bgCard
    border.color: AppTheme.bdrLight
    border.width: 1
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        Icon { name: "calendar"; size: 16; color: AppTheme.txtSecondary }
        Text {
            objectName: "dateFieldText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, 400)
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
