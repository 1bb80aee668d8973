import QtQuick
import Morvane

// A card of the contact page: an optional small heading over its rows.
Rectangle {
    id: root
    property string heading
    default property alias rows: column.data
    implicitHeight: column.implicitHeight + 32
    radius: 6
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    // A column, not a layout: a layout holding a repeater's rows breaks when the rows are replaced.
    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 10
        Text {
            visible: root.heading.length > 0
            width: parent.width
            text: root.heading
            textFormat: Text.PlainText
            color: AppTheme.txtTertiary
            font: AppTheme.font(12, 600, 0.6)
        }
    }
}
