import QtQuick
import Morvane
import Morvane.SidePanel

// What an editor page shows when its document is not there or could not be read: the top bar
// with the title and a back button, and in the centre the icon over the message; with
// `canRetry` (a read that failed) a "Try again" button under it, which reports `retry`.
Rectangle {
    id: root
    property string pageTitle
    property string iconName: "fileText"
    property string message
    property var backAction
    property bool canRetry: false
    signal retry()

    color: AppTheme.bg

    PageTopBar {
        id: bar
        width: parent.width
        title: root.pageTitle
        showBack: true
        backAction: root.backAction
    }
    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: bar.height / 2
        width: Math.min(parent.width - 64, 480)
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.iconName
            size: 40
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "missingArtifactMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.message
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        PrimaryButton {
            objectName: "missingArtifactRetry"
            visible: root.canRetry
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Try again"
            onClicked: root.retry()
        }
    }
}
