pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The details of an expanded stream: one row per detail, the label in a 96-wide column beside
// its value. The rows (maps of label and value) come worked out from the page's controller.
ColumnLayout {
    id: root
    property var details: []
    spacing: 6

    Repeater {
        model: root.details
        RowLayout {
            id: detailRow
            required property var modelData
            objectName: "detail_" + detailRow.modelData.label
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.preferredWidth: 96
                Layout.alignment: Qt.AlignTop
                text: detailRow.modelData.label
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(12, 600)
            }
            Text {
                objectName: "detailValue"
                Layout.fillWidth: true
                text: detailRow.modelData.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.font(13)
            }
        }
    }
}
