import QtQuick
import QtQuick.Layouts
import Morvane

// One total of the analytics page: the icon on its accent tile, the title and the value.
CleanContainer {
    id: root
    property string icon
    property color accent
    property string title
    property string value
    padding: 16

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 8
        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 8
            color: AppTheme.withOpacity(root.accent, 0.1)
            Icon { anchors.centerIn: parent; name: root.icon; size: 16; color: root.accent }
        }
        Item { Layout.fillHeight: true }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(12)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(22, 600)
            color: AppTheme.txtPrimary
        }
    }
}
