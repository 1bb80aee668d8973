pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The centred message of a list page with nothing to list: an icon, a heading, a line and,
// when it has a label, one button (the kit's primary button, or a text button with `plainButton`).
ColumnLayout {
    id: root
    property string iconName
    property color iconColor: AppTheme.accent
    property string heading
    property string line
    property string buttonLabel
    property bool plainButton: false
    signal buttonClicked()

    spacing: 10
    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: root.iconName
        size: 40
        color: root.iconColor
    }
    Text {
        objectName: "messageHeading"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.heading
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
        font: AppTheme.font(18, 600)
    }
    Text {
        objectName: "messageLine"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.line
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }
    PrimaryButton {
        objectName: "messageButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        visible: root.buttonLabel.length > 0 && !root.plainButton
        text: root.buttonLabel
        onClicked: root.buttonClicked()
    }
    TextActionButton {
        objectName: "messageTextButton"
        Layout.alignment: Qt.AlignHCenter
        visible: root.buttonLabel.length > 0 && root.plainButton
        text: root.buttonLabel
        textColor: AppTheme.accent
        onClicked: root.buttonClicked()
    }
}
