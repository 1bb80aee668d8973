pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// One goal of "Where you stand": a dot in the status colour, the title, the status label and
// the horizon label, and a chevron; the border is a tint of the status colour.
Rectangle {
    id: root
    property var goal: ({})
    readonly property color statusColor: root.goal.tertiary === false ? root.goal.statusColor : AppTheme.txtTertiary
    readonly property string statusLabel: root.goal.statusLabel !== undefined ? root.goal.statusLabel : ""
    readonly property string horizon: root.goal.horizon !== undefined ? root.goal.horizon : ""
    signal tapped()

    implicitHeight: 46
    radius: 10
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.withOpacity(root.statusColor, 0.3)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        Rectangle {
            objectName: "goalDot"
            width: 8
            height: 8
            radius: 4
            color: root.statusColor
        }
        Text {
            Layout.fillWidth: true
            text: root.goal.title !== undefined ? root.goal.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(14, 500)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "goalStatus"
            visible: root.statusLabel.length > 0
            text: root.statusLabel
            textFormat: Text.PlainText
            font: AppTheme.font(12, 600)
            color: root.statusColor
        }
        Text {
            objectName: "goalHorizon"
            visible: root.horizon.length > 0
            text: "·  " + root.horizon
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400)
            color: AppTheme.txtSecondary
        }
        Icon {
            name: "chevronRight"
            size: 14
            color: AppTheme.txtTertiary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
