pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// Shown while the user moves to another workspace: progress, or what went wrong with a retry
// and the way back to the workspace that is current again.
RoutedPage {
    id: root
    objectName: "teamSwitchingPage"
    background: Rectangle { color: AppTheme.bg }

    TeamSwitchingController {
        id: switching
        objectName: "teamSwitchingController"
        routeArguments: root.routeArguments
    }
    Component.onCompleted: switching.start()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 16
        visible: !switching.failed
        CircularLoader {
            Layout.alignment: Qt.AlignHCenter
            size: 24
        }
        Text {
            objectName: "switchingProgressText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: switching.progressText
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
        visible: switching.failed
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
            text: switching.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 500)
            color: AppTheme.txtPrimary
        }
        PrimaryButton {
            objectName: "switchingRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Try again")
            onClicked: switching.retry()
        }
        TextActionButton {
            objectName: "switchingStayButton"
            Layout.alignment: Qt.AlignHCenter
            text: switching.stayLabel
            onClicked: switching.stay()
        }
    }
}
