import QtQuick
import Morvane

// One line of a stream's details: the label in a 96-wide column, the value filling the rest,
// both from the top, and 6 of room under the line.
Item {
    id: root
    property string label
    property string value

    objectName: "detail_" + root.label
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 6

    Text {
        id: labelText
        width: 96
        text: root.label
        textFormat: Text.PlainText
        color: AppTheme.txtSecondary
        font: AppTheme.font(12, 600)
    }
    Text {
        id: valueText
        objectName: "detailValue"
        x: 96
        width: root.width - 96
        text: root.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.35
        color: AppTheme.txtPrimary
        font: AppTheme.font(14, 300)
    }
}
