pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The connect row of a prerequisite card and the note under it: a progress ring while
// connecting, a check once connected, and taps only while neither.
ColumnLayout {
    id: root
    property string text
    property string note
    property bool connecting: false
    property bool connected: false
    property int textWeight: 600
    readonly property color infoBlue: AppTheme.toneColor(ElegantTone.Info)
    signal tapped()

    spacing: 8
    Rectangle {
        objectName: "connectRow"
        Layout.fillWidth: true
        implicitHeight: rowContent.implicitHeight + 24
        radius: 6
        color: AppTheme.withOpacity(root.infoBlue, 0.08)
        border.width: 1
        border.color: AppTheme.withOpacity(root.infoBlue, 0.28)
        InkRipple { id: ripple; radius: 6 }
        RowLayout {
            id: rowContent
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            Item {
                implicitWidth: 16
                implicitHeight: 16
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.connecting
                    size: 16
                    strokeWidth: 1.5
                    color: root.infoBlue
                }
                Icon {
                    anchors.centerIn: parent
                    visible: !root.connecting
                    name: root.connected ? "circleCheck" : "globe"
                    size: 16
                    color: root.infoBlue
                }
            }
            Text {
                objectName: "connectRowText"
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                font: AppTheme.font(16, root.textWeight)
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
            }
            Icon {
                visible: !root.connecting && !root.connected
                name: "arrowRight"
                size: 14
                color: root.infoBlue
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !root.connecting && !root.connected
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onPressed: mouse => ripple.start(mouse.x, mouse.y)
            onClicked: root.tapped()
        }
    }
    Text {
        objectName: "connectNote"
        Layout.fillWidth: true
        text: root.note
        textFormat: Text.PlainText
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
        lineHeight: 1.4
        wrapMode: Text.Wrap
    }
}
