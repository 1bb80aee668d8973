pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// A step's status badge: the kind's icon and the message in the kind's colours, and for a
// failed step its "Retry" and "Skip" buttons, side by side and of equal width.
Column {
    id: root
    objectName: "onboardingStepStatus"
    property int kind: StepListLook.Processing
    property int tone: StepListLook.Info
    property string message
    property bool retryShown: false
    property bool skipShown: false
    property bool busy: false

    signal retryClicked()
    signal skipClicked()

    spacing: 12

    StepListColours { id: colours }

    Rectangle {
        width: root.width
        height: badgeRow.implicitHeight + 24
        radius: 10
        color: colours.fill(root.tone)
        border.width: 1
        border.color: colours.border(root.tone)
        Row {
            id: badgeRow
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12
            Item {
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.kind === StepListLook.Processing
                    size: 20
                    color: AppTheme.withOpacity(AppTheme.schemePrimary, 0.8)
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.kind !== StepListLook.Processing
                    radius: 12
                    color: root.kind === StepListLook.Skipped ? AppTheme.txtTertiary : colours.colour(root.tone)
                    Icon {
                        anchors.centerIn: parent
                        size: 14
                        color: AppTheme.white
                        name: root.kind === StepListLook.Completed ? "check"
                            : root.kind === StepListLook.Failed ? "close" : "skipForward"
                    }
                }
            }
            Text {
                objectName: "stepStatusMessage"
                width: badgeRow.width - 36
                anchors.verticalCenter: parent.verticalCenter
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: colours.colour(root.tone)
            }
        }
    }
    Row {
        objectName: "stepStatusActions"
        visible: root.retryShown || root.skipShown
        width: root.width
        spacing: root.retryShown && root.skipShown ? 12 : 0
        readonly property real cell: root.retryShown && root.skipShown ? (width - spacing) / 2 : width
        PrimaryButton {
            objectName: "stepRetry"
            visible: root.retryShown
            width: parent.cell
            height: 44
            text: "Retry"
            iconName: "refresh"
            enabled: !root.busy
            onClicked: root.retryClicked()
        }
        Rectangle {
            objectName: "stepSkipAction"
            visible: root.skipShown
            width: parent.cell
            height: 44
            radius: 8
            color: AppTheme.transparent
            border.width: 1
            border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.3)
            Row {
                anchors.centerIn: parent
                spacing: 8
                Icon { name: "skipForward"; size: 18; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "Skip"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600, 0.2)
                    color: AppTheme.txtSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !root.busy
                cursorShape: Qt.PointingHandCursor
                onClicked: root.skipClicked()
            }
        }
    }
}
