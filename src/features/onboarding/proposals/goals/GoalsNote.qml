import QtQuick
import Morvane
import Morvane.Onboarding

// A rounded note of the goals page (the personalising banner, the soft-cap hint), with an
// optional text action at its end (the fresher-suggestions bar).
Rectangle {
    id: root
    property string text
    property string iconName: "info"
    property string actionText
    property color tint: AppTheme.accent
    property color fillColor: AppTheme.withOpacity(root.tint, 0.08)
    property color borderColor: AppTheme.withOpacity(root.tint, 0.2)
    signal actionClicked()

    implicitHeight: Math.max(row.implicitHeight, 24) + 20
    radius: 10
    color: root.fillColor
    border.width: 1
    border.color: root.borderColor

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Icon {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 16
            color: root.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - mark.width - row.spacing - (action.visible ? action.width + row.spacing : 0)
            wrapMode: Text.Wrap
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            id: action
            objectName: "noteAction"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.actionText.length > 0
            text: root.actionText
            onClicked: root.actionClicked()
        }
    }
}
