import QtQuick
import Morvane
import Morvane.SidePanel

// The "Edit" pill in the corner of a playing video; "Opening…" with a spinner while the panel
// enters edit mode. Without ffmpeg it runs the tool-set setup dialog first.
Rectangle {
    id: root
    objectName: "editVideoButton"
    property ArtifactPanelController panel: null
    readonly property VideoEditEntry entry: entryModel

    implicitWidth: pill.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: AppTheme.withOpacity(AppTheme.black, 0.55)

    VideoEditEntry {
        id: entryModel
        panel: root.panel
        onSetupNeeded: setup => {
            setupDialog.setup = setup
            setupDialog.open()
            setup.start()
        }
    }
    Row {
        id: pill
        anchors.centerIn: parent
        spacing: 6
        CircularLoader {
            anchors.verticalCenter: parent.verticalCenter
            visible: entryModel.opening
            size: 14
            color: AppTheme.withOpacity(AppTheme.white, 0.7)
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !entryModel.opening
            name: "pencil"
            size: 14
            color: AppTheme.withOpacity(AppTheme.white, 0.7)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entryModel.opening ? "Opening…" : "Edit"
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.withOpacity(AppTheme.white, 0.7)
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: entryModel.opening ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: entryModel.activate()
    }
    VideoToolsSetupDialog {
        id: setupDialog
        objectName: "videoToolsSetupDialog"
        onFinished: result => entryModel.setupFinished(result === true)
    }
}
