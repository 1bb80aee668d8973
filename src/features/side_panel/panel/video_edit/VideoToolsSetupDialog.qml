import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The video-tools setup: the download's size and progress while it runs, its failure with
// "Try again", and "Cancel". A tap outside does not close it; it counts as an open overlay.
ElegantDialogBase {
    id: root
    property VideoToolsSetup setup: null
    maxCardWidth: 360
    closePolicy: Popup.NoAutoClose

    Connections {
        target: root.setup
        function onFinished(installed: bool) { root.finish(installed) }
    }

    ElegantDialogTitle {
        text: "Setting up video editing"
    }
    ElegantDialogBody {
        objectName: "setupBody"
        Layout.topMargin: 8
        text: root.setup ? root.setup.bodyText : ""
    }
    Rectangle {
        objectName: "setupProgress"
        visible: root.setup !== null && root.setup.errorText.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 16
        implicitHeight: 4
        radius: 2
        clip: true
        color: AppTheme.withOpacity(AppTheme.accent, 0.2)
        Rectangle {
            id: bar
            readonly property bool known: root.setup !== null && root.setup.hasProgress
            height: parent.height
            radius: 2
            color: AppTheme.accent
            width: bar.known ? root.setup.progress * parent.width : parent.width * 0.3
            SequentialAnimation on x {
                running: !bar.known && root.visible
                loops: Animation.Infinite
                NumberAnimation { from: -bar.width; to: bar.parent ? bar.parent.width : 0; duration: 1200 }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "setupCancelButton"
            text: "Cancel"
            onClicked: if (root.setup) root.setup.cancel()
        }
        PrimaryButton {
            objectName: "setupRetryButton"
            visible: root.setup !== null && root.setup.errorText.length > 0
            text: "Try again"
            onClicked: root.setup.start()
        }
    }
}
