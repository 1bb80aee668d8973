pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Auth

// Shown while the user moves to another workspace: progress, or what went wrong with a retry
// and the way back to the workspace that is current again.
RoutedPage {
    id: root
    required property TeamSwitchingController controller
    objectName: "teamSwitchingPage"
    background: Rectangle { color: AppTheme.bg }

    Component.onCompleted: root.controller.start()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 16
        visible: !root.controller.failed
        CircularLoader {
            Layout.alignment: Qt.AlignHCenter
            size: 24
        }
        Text {
            objectName: "switchingProgressText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.controller.progressText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14, 400)
            color: AppTheme.txtSecondary
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 16
        visible: root.controller.failed
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "circleAlert"
            size: 48
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "switchingErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.controller.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 500)
            color: AppTheme.txtPrimary
        }
        PrimaryButton {
            objectName: "switchingRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Try again")
            onClicked: root.controller.retry()
        }
        TextActionButton {
            objectName: "switchingStayButton"
            Layout.alignment: Qt.AlignHCenter
            text: root.controller.stayLabel
            onClicked: root.controller.stay()
        }
    }
}
