pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One field of the task's meta strip: its label, small in capitals, above its value.
Column {
    id: root
    property string label
    default property alias value: holder.data

    spacing: 6
    Text {
        text: root.label.toUpperCase()
        font: AppTheme.font(11, 600)
        color: AppTheme.txtTertiary
    }
    Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        width: implicitWidth
        height: implicitHeight
    }
}
