pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The strategist's call to action: a white label and icon on the accent gradient with a soft
// accent glow; disabled, both gradient colours at half opacity and taps ignored.
Item {
    id: root
    objectName: "strategistPrimaryButton"
    property string label
    property string iconName
    property bool disabled: false
    signal tapped()

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 12
        visible: !root.disabled
        color: AppTheme.withOpacity(AppTheme.accent, 0.18)
    }
    Rectangle {
        id: fill
        objectName: "strategistPrimaryFill"
        anchors.fill: parent
        radius: 12
        readonly property real alpha: root.disabled ? 0.5 : 1
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.accent, fill.alpha) }
            GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.accentDeep, fill.alpha) }
        }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(15, 600)
            color: AppTheme.white
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconName.length > 0
            name: root.iconName
            size: 16
            color: AppTheme.white
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.disabled
        cursorShape: root.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
