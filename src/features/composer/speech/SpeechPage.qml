pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Composer

// The full-screen spoken conversation: the turning waveform with the status above and the
// instruction below, the mute and close controls, and an input bar for typing instead.
RoutedPage {
    id: root
    objectName: "speechPage"
    background: Rectangle { color: AppTheme.bg }
    focus: true

    required property SpeechPageController controller
    Connections {
        target: root.controller
        // The page was pushed; without anything to pop, back through the history.
        function onLeaveRequested() {
            if (!RouterBridge.pop())
                RouterBridge.goBack()
        }
    }
    // The microphone check runs once the loading view is up, not while the page is being built.
    Component.onCompleted: openLater.start()
    Timer {
        id: openLater
        interval: 0
        onTriggered: root.controller.open()
    }
    Keys.onEscapePressed: root.controller.close()
    Keys.onBackPressed: root.controller.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "speechLoading"
                visible: !root.controller.initialised
                anchors.centerIn: parent
                spacing: 32
                CircularLoader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 40
                    strokeWidth: 2
                    color: AppTheme.schemeSecondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Starting...")
                    textFormat: Text.PlainText
                    font: AppTheme.font(16)
                    color: AppTheme.txtPrimary
                }
            }

            Item {
                id: stage
                objectName: "speechStage"
                visible: root.controller.initialised
                anchors.fill: parent

                MouseArea {
                    objectName: "speechStageTap"
                    anchors.fill: parent
                    onClicked: root.controller.tapStage()
                }
                ElegantWaveform {
                    anchors.fill: parent
                    isActive: root.controller.waveformActive
                }
                Text {
                    objectName: "speechStatus"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 60
                    text: root.controller.statusText
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, 500, 1.2)
                    color: root.controller.statusUsesSecondaryText ? AppTheme.txtSecondary : root.controller.statusColor
                }
                Text {
                    objectName: "speechInstruction"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 120
                    width: Math.min(parent.width - 48, implicitWidth)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.instructionText
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0.8)
                    color: AppTheme.txtPrimary
                }
                Rectangle {
                    id: muteControl
                    objectName: "speechMuteControl"
                    visible: root.controller.showMuteControl
                    readonly property color iconColor: root.controller.muteIconColor
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 40
                    width: 60
                    height: 60
                    radius: 30
                    color: AppTheme.bgSecondary
                    border.width: 1.5
                    border.color: AppTheme.withOpacity(muteControl.iconColor, 0.5)
                    Icon {
                        anchors.centerIn: parent
                        name: root.controller.muted ? "micOff" : "mic"
                        size: 24
                        color: muteControl.iconColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.toggleMute()
                    }
                }
                Rectangle {
                    objectName: "speechCloseControl"
                    anchors.top: parent.top
                    anchors.topMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    width: 32
                    height: 32
                    radius: 16
                    color: AppTheme.withOpacity(AppTheme.black, 0.4)
                    border.width: 1.5
                    border.color: AppTheme.withOpacity(AppTheme.white, 0.6)
                    Icon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 24
                        color: AppTheme.white
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.close()
                    }
                }
            }
        }

        DesktopInputBar {
            id: inputBar
            objectName: "speechInputBar"
            Layout.fillWidth: true
            hintText: qsTr("Or type your message...")
            horizontalMargin: 16
            showAttachButton: false
            autofocus: false
            controller: root.controller.inputBar
        }
    }
}
