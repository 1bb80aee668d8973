pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A dependency section of the task page: its label and one row per linked task (status pill,
// title, due label, and a remove button where the section is removable).
ColumnLayout {
    id: root
    property string label
    property var refs: []
    property bool removable: false
    signal opened(string taskId)
    signal removed(string dependencyId)

    spacing: 6
    ElegantSectionLabel { text: root.label }
    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
    // until their next pass, and a resize before it would reach the deleted ones.
    Column {
        id: refsColumn
        Layout.fillWidth: true
        visible: refsRepeater.count > 0
        spacing: 6
        Repeater {
            id: refsRepeater
            model: root.refs
            Rectangle {
                id: refRow
                required property var modelData
                objectName: "dependencyRow_" + modelData.taskId
                width: refsColumn.width
                implicitHeight: 44
                radius: 8
                color: AppTheme.bgSecondary
                TapHandler { onTapped: root.opened(refRow.modelData.taskId) }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 6
                    spacing: 8
                    TaskStatusPill { status: refRow.modelData.status }
                    Text {
                        Layout.fillWidth: true
                        text: refRow.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(14)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        visible: refRow.modelData.dueLabel.length > 0
                        text: refRow.modelData.dueLabel
                        font: AppTheme.font(12)
                        color: AppTheme.txtSecondary
                    }
                    ShellIconButton {
                        objectName: "dependencyRemove_" + refRow.modelData.dependencyId
                        visible: root.removable
                        width: 28
                        height: 28
                        iconName: "close"
                        iconSize: 14
                        tooltip: "Remove"
                        onTapped: root.removed(refRow.modelData.dependencyId)
                    }
                }
            }
        }
    }
}
