import QtQuick
import QtQuick.Layouts
import Morvane

// A label above a box with the time; a tap opens the time picker at that time.
ColumnLayout {
    id: root
    property string label
    property string timeText
    property int minutes
    signal picked(int hours, int minutes)
    spacing: 4
    Text {
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500)
        color: AppTheme.txtSecondary
    }
    Rectangle {
        objectName: root.objectName + "Box"
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 6
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        RowLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            Icon {
                name: "clock"
                size: 14
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: root.objectName + "Text"
                Layout.fillWidth: true
                text: root.timeText
                textFormat: Text.PlainText
                font: AppTheme.font(14, 500)
                color: AppTheme.txtPrimary
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: picker.open(Math.floor(root.minutes / 60), root.minutes % 60)
        }
    }
    ElegantTimePicker {
        id: picker
        onPicked: (hours, minutes) => root.picked(hours, minutes)
    }
}
