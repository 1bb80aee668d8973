import QtQuick
import Morvane
import Morvane.Onboarding

// A small status pill: positive (success tint, a check, bold success text) or neutral.
Rectangle {
    id: root
    property string text
    property bool positive: true
    property bool showIcon: root.positive
    implicitWidth: pillRow.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: root.positive ? AppTheme.successBg : AppTheme.bgSecondary
    Row {
        id: pillRow
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: root.showIcon
            anchors.verticalCenter: parent.verticalCenter
            name: "circleCheck"
            size: 14
            color: AppTheme.successClr
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(13, root.positive ? 700 : 600, 0)
            color: root.positive ? AppTheme.successClr : AppTheme.txtTertiary
        }
    }
}
