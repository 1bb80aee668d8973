pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// Numbered instruction rows: a 28 px circle in the accent at 12 % with the number, the row's bold
// line and the smaller line under it; 12 px apart.
// A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
// next pass, and a resize before it would reach the deleted ones. Its items keep the
// whole sizes, rounded up, that the layout gave them.
Column {
    id: rows
    required property var rowsModel
    readonly property color accent: AppTheme.accent
    spacing: 12
    Repeater {
        model: rows.rowsModel
        delegate: RowLayout {
            id: row
            required property string title
            required property string detail
            required property int number
            objectName: "instructionRow-" + row.number
            width: rows.width
            height: Math.ceil(implicitHeight)
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: Qt.rgba(rows.accent.r, rows.accent.g, rows.accent.b, 0.12)
                Text {
                    anchors.centerIn: parent
                    text: row.number
                    font: AppTheme.font(14, 600, 0)
                    color: rows.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.title
                    font: AppTheme.font(17, 600, 0)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.detail
                    font: AppTheme.font(14, 300, 0)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
