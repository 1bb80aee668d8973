import QtQuick
import Morvane
import Morvane.Office

// One chip of the filter sheet: its label, tinted with its tone while chosen, with an optional
// leading dot and a trailing icon.
Rectangle {
    id: root
    property string label
    property color tone: AppTheme.accent
    property bool chosen: false
    property bool filled: false // the sort chips: filled with the primary colour while chosen
    property bool dot: false
    property string trailingIcon
    signal tapped()

    objectName: "filterChip"
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 32
    radius: 16
    color: root.chosen ? (root.filled ? AppTheme.schemePrimary : AppTheme.withOpacity(root.tone, 0.12)) : AppTheme.bgSecondary
    border.width: root.chosen && !root.filled ? 1 : 0
    border.color: AppTheme.withOpacity(root.tone, 0.4)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            visible: root.dot
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: root.tone
        }
        Text {
            objectName: "filterChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(13, root.chosen ? (root.filled ? 600 : 500) : 400)
            color: root.chosen ? (root.filled ? AppTheme.white : root.tone) : AppTheme.txtPrimary
        }
        Text {
            visible: root.trailingIcon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.trailingIcon
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 13
            color: root.chosen ? (root.filled ? AppTheme.white : root.tone) : AppTheme.txtSecondary
        }
    }
    TapHandler { onTapped: root.tapped() }
}
