import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One goal of the review plan: its name and line, and the cadence chip (the schedule's name,
// the raw cron as its tooltip when it has no name) that opens the presets; a spinner in the
// chip's place while the goal's update runs.
ColumnLayout {
    id: root
    property var row: ({ goalId: "", goalName: "", line: "", label: "", tooltip: "", saving: false, presets: [] })
    property bool first: false
    property bool locked: false
    signal chosen(string cron)
    spacing: 0

    ElegantDivider {
        Layout.fillWidth: true
        visible: !root.first
        leftMargin: 16
        rightMargin: 16
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 16
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: root.row.goalName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(15, 700, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
        }
        Item {
            implicitWidth: root.row.saving ? 20 : chip.implicitWidth
            implicitHeight: chip.implicitHeight
            CircularLoader {
                objectName: "cadenceSpinner"
                anchors.centerIn: parent
                visible: root.row.saving
                size: 20
                strokeWidth: 2
            }
            Rectangle {
                id: chip
                objectName: "cadenceChip"
                visible: !root.row.saving
                anchors.right: parent.right
                implicitWidth: chipRow.implicitWidth + 20
                implicitHeight: 32
                radius: 16
                color: chipMouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.bgSecondary
                border.width: 1
                border.color: AppTheme.bdrLight
                readonly property string label: root.row.label
                readonly property string tooltip: root.row.tooltip
                ToolTip.visible: chipMouse.containsMouse && chip.tooltip.length > 0
                ToolTip.text: chip.tooltip
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "calendar"
                        size: 14
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.label
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevronDown"
                        size: 14
                        color: AppTheme.txtTertiary
                    }
                }
                MouseArea {
                    id: chipMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (!root.locked) presets.show()
                }
                ElegantPopup {
                    id: presets
                    objectName: "cadencePresets"
                    anchorItem: chip
                    items: root.row.presets
                    onSelected: value => root.chosen(value)
                }
            }
        }
    }
}
