import QtQuick
import Morvane

// A transient message bar at the bottom of its parent: show(text) puts the text up for four
// seconds (a newer text replaces it and starts the time again).
Rectangle {
    id: root
    property string text
    property int duration: 4000
    property real bottomMargin: 24
    readonly property bool shown: root.opacity > 0

    function show(message) {
        root.text = message
        root.opacity = 1
        hideTimer.restart()
    }
    function hide() {
        hideTimer.stop()
        root.opacity = 0
    }

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: root.bottomMargin
    width: Math.min((parent ? parent.width : 400) - 48, label.implicitWidth + 32)
    height: label.implicitHeight + 24
    radius: 8
    color: AppTheme.txtPrimary
    opacity: 0
    visible: root.opacity > 0
    z: 100
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Text {
        id: label
        objectName: "snackBarText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14)
        color: AppTheme.bg
    }
    Timer {
        id: hideTimer
        interval: root.duration
        onTriggered: root.opacity = 0
    }
}
